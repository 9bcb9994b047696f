#pragma once
// The base of every collision shape on an object: material, placement, and the link to its body.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Aabb.h"
#include "engine/math/Math.h"

namespace rubble {

class Rigidbody;
namespace detail {
struct PhysicsBody;
}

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

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Size or placement changed: the body rebuilds its shape before the next step.
    void shapeChanged();

  private:
    friend class PhysicsWorld;
    Vec3 center_{0, 0, 0};
    float friction_ = 0.6f;
    float bounciness_ = 0;
    // Physics bookkeeping, owned by the world; never copied.
    bool live_ = false;         // enabled on an active object
    bool pendingHome_ = false;  // waits for the world to find its body
    detail::PhysicsBody* attached_ = nullptr;
    Vec3 builtScale_{1, 1, 1};      // world scale the current shape was built with
    uint64_t builtRelVersion_ = 0;  // transform changes between this object and its body's object
};

}  // namespace rubble
