/*
 * Keeps the size unscaled and has the body's shape rebuilt when it changes.
 */
#include "engine/physics/BoxCollider.h"

namespace rubble {

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    shapeChanged();
}

ColliderShape BoxCollider::scaledShape(Vec3 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // The absolute value keeps extents positive under a mirroring scale.
    s.halfExtents = glm::abs(size_ * scale) * 0.5f;
    return s;
}

}  // namespace rubble
