#pragma once
// The root of a UI: maps a 1920x1080 landscape reference layout onto the screen.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace rubble {

class Canvas : public Component {
    RUBBLE_COMPONENT(Canvas)
  public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    // Screen pixels per reference pixel: the reference fits inside the screen whole (the smaller of the
    // two ratios), so nothing laid out for 1920x1080 is cut off; the spare room on the longer side goes
    // to the anchors (a wide phone gets a wider canvas, a tall one a taller canvas).
    static float scaleFor(int screenWidth, int screenHeight);
    float scaleFactor() const;
    // The canvas's own size in reference pixels (the screen divided by the scale).
    Vec2 referenceSize() const;

    // Canvases are drawn and hit in ascending sort order, canvases of equal order in creation order.
    int sortOrder = 0;
};

}  // namespace rubble
