#pragma once
// The root of a UI: maps a reference layout onto the screen's safe area. Landscape screens get a
// 1920x1080 reference, portrait ones a 1080x1920 reference, each fitted whole inside the safe area; at
// the smallest phone (360 dp across its short side) a reference pixel is a third of a dp, so 144
// reference pixels make the 48 dp a finger needs and 42 the 14 dp of body text.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace rubble {

class Engine;

class Canvas : public Component {
    RUBBLE_COMPONENT(Canvas)
  public:
    static constexpr float kReferenceWidth = 1920;   // the long side
    static constexpr float kReferenceHeight = 1080;  // the short side

    // Whether the safe area is taller than wide: builders' portrait placements then hold.
    static bool isPortrait(const Engine& engine);
    // The safe area on the screen in pixels.
    static Rect safeArea(const Engine& engine);
    // Screen pixels per reference pixel: the reference of the screen's orientation fits inside the safe
    // area whole (the smaller of the two ratios), times the player's interface size; the spare room on
    // the longer side goes to the anchors.
    static float scaleFor(const Engine& engine);
    float scaleFactor() const;
    // The canvas's own size in reference pixels (the safe area divided by the scale).
    Vec2 referenceSize() const;

    // Canvases are drawn and hit in ascending sort order, canvases of equal order in creation order.
    int sortOrder = 0;
};

}  // namespace rubble
