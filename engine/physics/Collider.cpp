/*
 * Ties a component's enable, disable and destroy calls to one record in the physics world, reached
 * through handle_. Setters store their value and then call shapeChanged(), which does nothing
 * until there is a record. bounds() works from the transform and the scaled shape alone, so it
 * needs no record.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace rubble {

Collider::Collider(const Collider& other)
    : Component(other), center_(other.center_), friction_(other.friction_), bounciness_(other.bounciness_) {}

Collider::~Collider() = default;

void Collider::OnEnable() {
    handle_ = PhysicsWorld::of(engine()).enableCollider(*this);
}
void Collider::OnDisable() {
    // The handle is kept, so enabling again finds the same record.
    if (PhysicsWorld* w = world()) w->disableCollider(handle_);
}
void Collider::OnDestroy() {
    if (PhysicsWorld* w = world()) w->destroyCollider(handle_);
    handle_ = {};
}

PhysicsWorld* Collider::world() const {
    // The handle is tested first, so a collider that was never enabled does not ask the engine for
    // a world.
    return handle_ ? engine().system<PhysicsWorld>() : nullptr;
}

void Collider::shapeChanged() {
    if (PhysicsWorld* w = world()) w->colliderChanged(handle_);
}

void Collider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}
void Collider::setFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    shapeChanged();
}
void Collider::setBounciness(float bounciness) {
    bounciness_ = clamp01(bounciness);
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    const PhysicsWorld* w = world();
    // Attachment is settled in the world's flush, so a collider enabled since the last one still
    // gives null here.
    return w ? w->attachedRigidbody(handle_) : nullptr;
}

Aabb Collider::bounds() const {
    const Transform& t = transform();
    const ColliderShape s = scaledShape(t.lossyScale());
    const glm::mat3 r = glm::mat3_cast(t.rotation());
    const Vec3 c = t.transformPoint(center_);
    Vec3 extent{0, 0, 0};
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            // Each world axis gathers the projections of the rotated half extents.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) extent[i] += std::abs(r[j][i]) * s.halfExtents[j];
            break;
        case ColliderShape::Kind::Sphere:
            extent = Vec3(s.radius);
            break;
        case ColliderShape::Kind::Capsule: {
            const float halfSegment = std::max(s.height * 0.5f - s.radius, 0.0f);
            // A capsule is a segment swept by a sphere: upright with height 2 and radius 0.5, the
            // half segment is 0.5 and the extent (0.5, 1, 0.5).
            extent = glm::abs(r[s.axis]) * halfSegment + Vec3(s.radius);
            break;
        }
    }
    return Aabb{c - extent, c + extent};
}

}  // namespace rubble
