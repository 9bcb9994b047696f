/*
 * Gives the collider its ball shape and reports radius changes through shapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace rubble {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

ColliderShape SphereCollider::scaledShape(Vec3 scale) const {
    const Vec3 a = glm::abs(scale);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // Absolute values keep mirrored scales positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
    s.radius = std::abs(radius_) * std::max({a.x, a.y, a.z});
    return s;
}

}  // namespace rubble
