#pragma once
// Where a widget sits inside its parent's rectangle: anchors, pivot, offset and size in reference pixels.
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace rubble {

class GameObject;

// The mapping from an object's own layout space (reference pixels, origin at its pivot) to the screen,
// and the object's rectangle in that space.
struct LayoutFrame {
    Vec2 origin{0, 0};  // screen position of the pivot
    Vec2 scale{1, 1};   // screen pixels per layout unit, canvas scale and local scales included
    Rect local;         // the object's rectangle around its pivot, in layout units

    Rect screenRect() const;
    // A screen point in this frame's layout units (undefined for a zero scale).
    Vec2 toLocal(Vec2 screenPoint) const { return (screenPoint - origin) / scale; }
};

// Where a widget sits: the same five values as a RectTransform's (its portrait placement is one).
struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

class RectTransform : public Component {
    RUBBLE_COMPONENT(RectTransform)
  public:
    // Anchors are fractions of the parent's rectangle (0 0 bottom left, 1 1 top right). With both
    // anchors at one point the widget keeps its size and its distance to that point; with them apart it
    // stretches with the parent, sizeDelta then being what it adds to the anchors' span.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       // fraction of the own rectangle that anchoredPosition places
    Vec2 anchoredPosition{0, 0};  // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100, 100};

    // Where the widget sits while the screen is portrait; without one the fields above hold in both
    // orientations. A rotation re-lays the screen out at once: nothing else changes.
    std::optional<Placement> portrait;
    // A control that follows the player's hand: mirrored left to right for a left-handed player.
    bool followsHand = false;

    // Anchors, pivot and offset in one go, for scene builders.
    RectTransform& place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size);
    // Fills the parent, inset by `margin` reference pixels on each side.
    RectTransform& stretch(float margin = 0);
    // The portrait placement, anchored at one point like `place`.
    RectTransform& placePortrait(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size);

    // The rectangle on the screen in pixels (origin bottom left); empty when scaled to zero.
    Rect screenRect() const;

    // Layout of any object: a canvas covers the screen, an object with a RectTransform is placed in its
    // parent, and any other object covers its parent's rectangle.
    static LayoutFrame frameOf(const GameObject& object);
    static LayoutFrame childFrame(const LayoutFrame& parent, const GameObject& child);
    static Rect screenRectOf(const GameObject& object) { return frameOf(object).screenRect(); }

  private:
    LayoutFrame placeIn(const LayoutFrame& parent) const;
};

}  // namespace rubble
