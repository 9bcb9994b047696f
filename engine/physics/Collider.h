#pragma once
// The base of every collision shape on an object: material and placement; the world keeps which body it
// is part of.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Aabb.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsHandle.h"

namespace rubble {

class PhysicsWorld;
class Rigidbody;

// A collider's shape in its own frame, with the object's scale already applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere, capsule
    float height = 2;                    // capsule, end to end
    int axis = 1;                        // capsule: 0 x, 1 y, 2 z
};

class Collider : public Component {
  public:
    Collider() = default;
    // A copy carries the settings only; it joins the physics world on its own when enabled.
    Collider(const Collider& other);
    ~Collider() override;

    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    // Coulomb friction; two touching colliders use the average of theirs.
    float friction() const { return friction_; }
    void setFriction(float friction);
    // 0 absorbs the impact, 1 bounces back fully; a contact uses the larger of the two.
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // World-space box around the collider.
    Aabb bounds() const;
    // The body this collider moves with, or null when it is static (or not in the world).
    Rigidbody* attachedRigidbody() const;

    // The shape scaled by `scale` (the object's world scale).
    virtual ColliderShape scaledShape(Vec3 scale) const = 0;

    // Its record in the physics world, from its first enabling until it is destroyed.
    ColliderHandle colliderHandle() const { return handle_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Size or placement changed: the body rebuilds its shape before the next step.
    void shapeChanged();

  private:
    // The world that holds its record, or null when it has none.
    PhysicsWorld* world() const;
    Vec3 center_{0, 0, 0};
    float friction_ = 0.6f;
    float bounciness_ = 0;
    ColliderHandle handle_;  // never copied
};

}  // namespace rubble
