#pragma once
// An axis-aligned box in world space, as bounds of renderers and colliders.
#include "engine/math/Math.h"

namespace rubble {

struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 size() const { return max - min; }
    Vec3 center() const { return (min + max) * 0.5f; }
};

}  // namespace rubble
