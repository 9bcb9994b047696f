#pragma once
// A body moved by the physics world: mass, drag, gravity, kinematic switch, freezes, velocity and forces.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsHandle.h"

namespace rubble {

class PhysicsWorld;

// How `Rigidbody::addForce` applies its vector.
enum class ForceMode {
    Force,           // newtons, over the coming step
    Acceleration,    // metres per second squared over the coming step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// Axes a body may not move along or turn about (world axes), as bit flags.
enum RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// How a body meets what it would pass in a single step.
enum class CollisionDetection {
    Discrete,    // tested where it stands after each step: enough for pieces and bodies of their speed
    Continuous,  // its motion is swept each step, so a small fast body cannot pass through a thin one
};

class Rigidbody : public Component {
    RUBBLE_COMPONENT(Rigidbody)
  public:
    Rigidbody() = default;
    // A copy carries the settings and velocities; it gets a body of its own when it is enabled.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear drag: each step the velocity becomes v / (1 + drag * dt).
    float drag() const { return drag_; }
    void setDrag(float drag);
    // The same form on the angular velocity.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // A kinematic body is moved only by code and pushes dynamic bodies out of its way.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    CollisionDetection collisionDetection() const { return collisionDetection_; }
    void setCollisionDetection(CollisionDetection mode);

    uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t constraints);

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 velocity);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

    // Moves the body to a pose; a kinematic body travels there during the next step, pushing what it meets.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    void wakeUp();
    bool isSleeping() const;

    // Its body in the physics world, from its first enabling until it is destroyed.
    BodyHandle bodyHandle() const { return handle_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The world that holds its body, or null when it has none.
    PhysicsWorld* world() const;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    uint32_t constraints_ = None;
    CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
    // The velocities it carries while the world holds no body for it: before its first enabling (a
    // template's, a copy's), which hands them to the world, and after it is destroyed (its last ones).
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    BodyHandle handle_;  // never copied

  public:
    // The state dump's "body" entry: settings and velocity, read through the getters above.
    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Body; }
};

}  // namespace rubble
