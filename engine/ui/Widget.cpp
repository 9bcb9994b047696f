/*
 * Asks RectTransform for the rectangle on each call and treats a widget without area as not shown.
 */
#include "engine/ui/Widget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rubble {

Rect Widget::screenRect() const {
    return RectTransform::screenRectOf(gameObject());
}

bool Widget::shown() const {
    return isActiveAndEnabled() && !screenRect().empty();
}

}  // namespace rubble
