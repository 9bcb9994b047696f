#pragma once
// A body moved by the physics world: mass, drag, gravity, kinematic switch, freezes, velocity and forces.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/BodySettings.h"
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

class Rigidbody : public Component {
    RUBBLE_COMPONENT(Rigidbody)
  public:
    Rigidbody() = default;
    // A copy carries the settings and velocities (the world keeps them for it until it is enabled).
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Each setter changes one setting and pushes the settings to the body (BodySettings.h says what each
    // means).
    const BodySettings& settings() const { return settings_; }
    float mass() const { return settings_.mass; }
    void setMass(float mass) { change(&BodySettings::mass, mass, BodyChange::Mass); }
    float drag() const { return settings_.drag; }
    void setDrag(float drag) { change(&BodySettings::drag, drag, BodyChange::Drag); }
    float angularDrag() const { return settings_.angularDrag; }
    void setAngularDrag(float drag) { change(&BodySettings::angularDrag, drag, BodyChange::Drag); }
    bool useGravity() const { return settings_.useGravity; }
    void setUseGravity(bool use) { change(&BodySettings::useGravity, use, BodyChange::Motion); }
    bool isKinematic() const { return settings_.isKinematic; }
    void setKinematic(bool kinematic) {
        change(&BodySettings::isKinematic, kinematic, BodyChange::Kinematic);
    }
    CollisionDetection collisionDetection() const { return settings_.collisionDetection; }
    void setCollisionDetection(CollisionDetection mode) {
        change(&BodySettings::collisionDetection, mode, BodyChange::Motion);
    }
    uint32_t constraints() const { return settings_.constraints; }
    void setConstraints(uint32_t constraints) {
        change(&BodySettings::constraints, constraints & FreezeAll, BodyChange::Constraints);
    }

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
    // The world that holds its body's record, or null when it has none.
    PhysicsWorld* world() const;
    // The same, making the record on first need (a push before the first enabling); null without a world.
    PhysicsWorld* body();
    // Sets one setting and hands the settings to the world, which applies what `what` names.
    template <class T>
    void change(T BodySettings::*field, T value, BodyChange what) {
        settings_.*field = value;
        pushSettings(what);
    }
    void pushSettings(BodyChange what);
    BodySettings settings_;
    // Its record in the world, which keeps its velocities: from its first push or enabling until the world's
    // flush after it is destroyed. A copy gets a record of its own.
    BodyHandle handle_;

  public:
    // The state dump's "body" entry: settings and velocity, read through the getters above.
    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Body; }
};

}  // namespace rubble
