/*
 * Derives the UI scale and canvas size from the engine's current screen size on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace rubble {

float Canvas::scaleFor(int screenWidth, int screenHeight) {
    // A 2400x1080 screen gives min(1.25, 1) = 1, and so a 2400x1080 canvas.
    const float s = std::min(float(screenWidth) / kReferenceWidth, float(screenHeight) / kReferenceHeight);
    return s > 0 ? s : 1.0f;  // a window minimised to nothing keeps a usable layout
}

float Canvas::scaleFactor() const {
    return scaleFor(engine().screenWidth(), engine().screenHeight());
}

Vec2 Canvas::referenceSize() const {
    return Vec2(float(engine().screenWidth()), float(engine().screenHeight())) / scaleFactor();
}

}  // namespace rubble
