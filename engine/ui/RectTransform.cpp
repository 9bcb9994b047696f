/*
 * Turns anchors, pivots, offsets and scales into rectangles on the screen. frameOf climbs to the
 * root object, starts there from a frame over the safe area, and on the way back down lets
 * childFrame apply the rule for a canvas, a RectTransform or a plain object. No frame is kept, so
 * each query walks the ancestors again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace rubble {

namespace {
Vec2 xy(Vec3 v) {
    return Vec2(v.x, v.y);
}
}  // namespace

Rect LayoutFrame::screenRect() const {
    const Vec2 a = origin + scale * local.min;
    const Vec2 b = origin + scale * local.max;
    return Rect{glm::min(a, b), glm::max(a, b)};  // a negative scale mirrors, it does not invert the rect
}

RectTransform& RectTransform::place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::stretch(float margin) {
    anchorMin = Vec2(0, 0);
    anchorMax = Vec2(1, 1);
    pivot = Vec2(0.5f, 0.5f);
    anchoredPosition = Vec2(0, 0);
    sizeDelta = Vec2(-2 * margin, -2 * margin);
    return *this;
}

RectTransform& RectTransform::placePortrait(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size) {
    portrait = Placement{anchor, anchor, pivotAt, position, size};
    return *this;
}

Rect RectTransform::screenRect() const {
    return frameOf(gameObject()).screenRect();
}

LayoutFrame RectTransform::placeIn(const LayoutFrame& parent) const {
    Placement p{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    // Chosen before the mirroring, so that a left-handed player gets the portrait placement
    // mirrored too.
    if (portrait && Canvas::isPortrait(engine())) p = *portrait;
    if (followsHand && engine().leftHanded()) {
        // The anchors trade places as they flip, which keeps min left of max: a span of 0.1 to 0.3
        // becomes 0.7 to 0.9.
        p = Placement{Vec2(1 - p.anchorMax.x, p.anchorMin.y), Vec2(1 - p.anchorMin.x, p.anchorMax.y),
                      Vec2(1 - p.pivot.x, p.pivot.y), Vec2(-p.anchoredPosition.x, p.anchoredPosition.y),
                      p.sizeDelta};
    }
    const Vec2 parentSize = parent.local.size();
    const Vec2 boxMin = parent.local.min + p.anchorMin * parentSize;
    const Vec2 boxMax = parent.local.min + p.anchorMax * parentSize;
    const Vec2 size = boxMax - boxMin + p.sizeDelta;
    // In a parent 200 wide, anchors and pivot at 1, offset -10 and size 50 put the pivot 190 from
    // the left; local then runs from -50 to 0, so the widget covers 140 to 190.
    const Vec2 pivotAt = boxMin + (boxMax - boxMin) * p.pivot + p.anchoredPosition;
    LayoutFrame f;
    f.scale = parent.scale * xy(transform().localScale());
    // pivotAt is in the parent's units, so only the parent's scale applies; the widget's own scale
    // works around its pivot.
    f.origin = parent.origin + parent.scale * pivotAt;
    f.local = Rect{-p.pivot * size, (Vec2(1, 1) - p.pivot) * size};
    return f;
}

LayoutFrame RectTransform::childFrame(const LayoutFrame& parent, const GameObject& child) {
    if (const Canvas* canvas = child.getComponent<Canvas>()) {
        // A canvas covers the whole screen whatever its parent (nested canvases included).
        LayoutFrame f;
        f.origin = Canvas::safeArea(child.engine()).min;
        f.scale = Vec2(canvas->scaleFactor());
        f.local = Rect{Vec2(0, 0), canvas->referenceSize()};
        return f;
    }
    if (const RectTransform* rt = child.getComponent<RectTransform>()) return rt->placeIn(parent);
    // A plain object keeps the parent's origin and rectangle: its local scale counts, its local
    // position does not.
    LayoutFrame f = parent;
    f.scale *= xy(child.transform().localScale());
    return f;
}

LayoutFrame RectTransform::frameOf(const GameObject& object) {
    LayoutFrame parentFrame;
    if (const GameObject* parent = object.parent()) {
        parentFrame = frameOf(*parent);
    } else {
        // Outside any canvas the screen is the parent, in reference pixels.
        const Engine& e = object.engine();
        const float s = Canvas::scaleFor(e);
        const Rect safe = Canvas::safeArea(e);
        parentFrame.origin = safe.min;
        parentFrame.scale = Vec2(s);
        // Divided by s because screenRect multiplies by it again: 1080 pixels at scale 2 are 540
        // units.
        parentFrame.local = Rect{Vec2(0, 0), safe.size() / s};
    }
    return childFrame(parentFrame, object);
}

}  // namespace rubble
