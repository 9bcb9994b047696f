/*
 * Works out the safe area, its orientation and the interface scale anew from the engine's state on
 * each call, so the canvas keeps no layout figures of its own.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace rubble {

Rect Canvas::safeArea(const Engine& e) {
    const Vec4 in = e.safeInsets();
    const Vec2 screen(float(e.screenWidth()), float(e.screenHeight()));
    const Vec2 lo(in.x, in.y);
    // Insets larger than the screen give an empty rectangle at lo, not a negative size.
    return Rect{lo, glm::max(lo, screen - Vec2(in.z, in.w))};
}

bool Canvas::isPortrait(const Engine& e) {
    const Rect safe = safeArea(e);
    return safe.height() > safe.width();
}

float Canvas::scaleFor(const Engine& e) {
    const Rect safe = safeArea(e);
    const bool portrait = safe.height() > safe.width();
    const float refW = portrait ? kReferenceHeight : kReferenceWidth;
    const float refH = portrait ? kReferenceWidth : kReferenceHeight;
    // At interface size 1, a 2400x1080 safe area gives min(1.25, 1) = 1.
    const float s = std::min(safe.width() / refW, safe.height() / refH) * e.interfaceSize();
    return s > 0 ? s : 1.0f;  // a window minimised to nothing keeps a usable layout
}

float Canvas::scaleFactor() const {
    return scaleFor(engine());
}

Vec2 Canvas::referenceSize() const {
    return safeArea(engine()).size() / scaleFactor();
}

}  // namespace rubble
