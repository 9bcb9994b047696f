#include "engine/ui/VerticalLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace rubble {

void VerticalLayout::arrange() {
    float y = padding;
    bool any = false;
    for (GameObject* child : gameObject().children()) {
        // A child being destroyed leaves at the end of the frame; its place closes at once.
        if (!child->activeSelf() || child->destroyPending()) continue;
        RectTransform* rt = child->getComponent<RectTransform>();
        if (!rt) continue;
        if (any) y += spacing;
        // A row with a portrait placement takes its portrait height while the screen is portrait.
        const bool portrait = rt->portrait && Canvas::isPortrait(engine());
        const float height = portrait ? rt->portrait->sizeDelta.y : rt->sizeDelta.y;
        const Placement row{Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, -y), Vec2(0, height)};
        if (portrait) {
            *rt->portrait = row;
        } else {
            rt->anchorMin = row.anchorMin;
            rt->anchorMax = row.anchorMax;
            rt->pivot = row.pivot;
            rt->anchoredPosition = row.anchoredPosition;
            rt->sizeDelta = row.sizeDelta;
        }
        y += height;
        any = true;
    }
    if (RectTransform* own = gameObject().getComponent<RectTransform>()) own->sizeDelta.y = y + padding;
    // A list that got shorter may leave its scroll view past the end: pull it back in the same frame.
    if (GameObject* parent = gameObject().parent())
        if (ScrollView* view = parent->getComponent<ScrollView>();
            view && view->content.get() == &gameObject())
            view->setOffset(view->offset());
}

}  // namespace rubble
