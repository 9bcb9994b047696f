#pragma once
// An axis-aligned rectangle in pixels: min is the bottom-left corner, max the top-right.
#include "engine/math/Math.h"

namespace rubble {

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // A rectangle without area (a widget scaled to zero) holds no point.
    bool empty() const { return width() <= 0 || height() <= 0; }
    // Left and bottom edges inside, right and top edges outside, so neighbours never share a pixel.
    bool contains(Vec2 p) const {
        return !empty() && p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
};

}  // namespace rubble
