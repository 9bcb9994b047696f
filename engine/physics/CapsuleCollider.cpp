/*
 * Keeps a capsule's unscaled measures and derives the scaled shape from them on request.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace rubble {

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}
void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}
void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

ColliderShape CapsuleCollider::scaledShape(Vec3 scale) const {
    const Vec3 a = glm::abs(scale);
    const int axis = std::clamp(direction_, 0, 2);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, a[i]);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.axis = axis;
    s.radius = std::abs(radius_) * across;
    // Never shorter than its two caps: radius 0.5 and height 2 along y, scaled by (3, 1, 1), give
    // radius 1.5 and height 3.
    s.height = std::max(std::abs(height_) * a[axis], 2 * s.radius);
    return s;
}

}  // namespace rubble
