#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rubble {

float ScrollView::layoutScale() const {
    // Zero stands for any unusable scale, negative ones included; pointerDrag tests for it before
    // dividing.
    const float s = RectTransform::frameOf(gameObject()).scale.y;
    return s > 0 ? s : 0;
}

float ScrollView::viewHeight() const {
    return RectTransform::frameOf(gameObject()).local.height();
}

float ScrollView::contentHeight() const {
    const GameObject* c = content.get();
    const RectTransform* rt = c ? c->getComponent<RectTransform>() : nullptr;
    return rt ? std::max(0.0f, rt->sizeDelta.y) : 0;
}

float ScrollView::maxOffset() const {
    return std::max(0.0f, contentHeight() - viewHeight());
}

float ScrollView::visibleStart() const {
    const float h = contentHeight();
    return h > 0 ? std::clamp(offset_ / h, 0.0f, 1.0f) : 0;
}

float ScrollView::visibleShare() const {
    const float h = contentHeight();
    // Content 400 high in a view of 100 gives 0.25; without content everything counts as shown.
    return h > 0 ? std::clamp(viewHeight() / h, 0.0f, 1.0f) : 1;
}

Rect ScrollView::shownPart(const Rect& viewRect) const {
    const GameObject* c = content.get();
    if (!wholeRows || !c) return viewRect;
    constexpr float kSlack = 0.5f;  // rounding, not a cut
    Rect shown = viewRect;
    // A row that an edge cuts is hidden: the shown part ends where it begins.
    for (const GameObject* row : c->children()) {
        if (!row->activeSelf() || row->destroyPending()) continue;
        const Rect r = RectTransform::screenRectOf(*row);
        if (r.min.y < viewRect.min.y - kSlack && r.max.y > viewRect.min.y + kSlack)
            shown.min.y = std::max(shown.min.y, r.max.y);
        if (r.max.y > viewRect.max.y + kSlack && r.min.y < viewRect.max.y - kSlack)
            shown.max.y = std::min(shown.max.y, r.min.y);
    }
    // A row taller than the view shows cut rather than not at all.
    return shown.max.y > shown.min.y ? shown : viewRect;
}

void ScrollView::setOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    placeContent();
}

void ScrollView::placeContent() {
    GameObject* c = content.get();
    if (!c) return;
    RectTransform* rt = c->getComponent<RectTransform>();
    if (!rt) return;
    // The content spans the view's width and hangs from its top edge, raised by the offset.
    rt->anchorMin = Vec2(0, 1);
    rt->anchorMax = Vec2(1, 1);
    rt->pivot = Vec2(0.5f, 1);
    // With anchors on both sides, a zero delta means exactly the view's width. The height stays
    // untouched because contentHeight reads it.
    rt->sizeDelta.x = 0;
    rt->anchoredPosition = Vec2(0, offset_);
}

void ScrollView::pointerDown(Vec2 screenPoint) {
    dragging_ = true;
    dragStartY_ = screenPoint.y;
    dragStartOffset_ = offset_;
}

void ScrollView::pointerDrag(Vec2 screenPoint) {
    const float scale = layoutScale();
    if (!dragging_ || scale <= 0) return;
    // The content follows the finger: moving it up shows what lies further down the list.
    setOffset(dragStartOffset_ + (screenPoint.y - dragStartY_) / scale);
}

void ScrollView::dumpFields(nlohmann::json& out) const {
    out = {{"type", "ScrollView"}, {"offset", offset_}, {"maxOffset", maxOffset()}};
}

}  // namespace rubble
