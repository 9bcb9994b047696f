#pragma once
// The scene's rigid-body simulation: steps the bodies once per fixed step, reports contacts and
// answers ray and sphere queries. One per engine.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace rubble {

class Collider;
class Rigidbody;

constexpr uint32_t kAllLayers = 0xffffffffu;

class PhysicsWorld : public EngineSystem {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, one of the standard systems.
    static PhysicsWorld& of(Engine& engine);

    static constexpr Vec3 kGravity{0, -9.81f, 0};
    // Bullet steps taken in the last fixed step of the game, of equal length (drag still acts once per fixed
    // step): two while a tall stack is awake, else one (SolverSettings.h).
    int substeps() const;
    // Threads it steps on: physics_threads::count() when it was made (PhysicsThreads.h).
    int threads() const;

    // First collider along the ray within maxDistance whose object's layer is in layerMask.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kAllLayers);
    // Every collider touching the sphere, in object creation order (then component order).
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers);

    // Fastest that a jump marked by `teleport` pushes and carries what the body touches, sideways and
    // upwards. Upwards is capped harder: a jittering ground's up-kicks add up (what it throws up is still
    // rising when the next kick comes), so at the sideways cap a quake would lift a standing tower whole off
    // the ground.
    static constexpr float kTeleportPushSpeed = 10;
    static constexpr float kTeleportLiftSpeed = 1.0f;
    // The part of a jump over one step of dt that `teleport` passes on as a push.
    static Vec3 teleportPush(Vec3 jump, float dt);
    // The object's move by code since the last step is a jump, not a motion: a static or kinematic body
    // passes it to what it touches as a push of at most kTeleportPushSpeed (Bullet would otherwise take
    // the whole jump over one step for its speed). Its turning still pushes in full.
    void teleport(GameObject& object);

    // Collision objects in the simulation (bodies and static colliders), after pending changes.
    std::size_t objectCount();
    // Pairs of bodies whose bounds overlap, after pending changes: what contact memory grows with.
    std::size_t pairCount();

    void afterFixedUpdate(float dt) override;

    // ---- Bodies by handle, for Rigidbody. A stale or empty handle reads as absent and takes nothing.

    // A record for a Rigidbody that has none yet (it is given a velocity before its first enabling): it
    // keeps the pushes until then. Returns the handle the Rigidbody keeps.
    BodyHandle makeBody(Rigidbody& rb);
    // A record for a copy of a Rigidbody, with the original's velocities; empty when the original has no
    // record here.
    BodyHandle copyBody(BodyHandle original, Rigidbody& copy);
    // Enables the body, making its record on the Rigidbody's first enabling when it has none; the body joins
    // the simulation at the next flush (step or query), when its Bullet body is made. Returns the handle.
    BodyHandle enableBody(Rigidbody& rb);
    void disableBody(BodyHandle body);
    // The Rigidbody is gone: its record goes at the next flush (its last velocities readable till then), its
    // colliders move to another body.
    void destroyBody(BodyHandle body);
    // The Rigidbody's settings after a change of `what`: the world keeps this copy and applies the change.
    void setBodySettings(BodyHandle body, const BodySettings& settings, BodyChange what);

    std::optional<Vec3> velocity(BodyHandle body) const;
    std::optional<Vec3> angularVelocity(BodyHandle body) const;
    // False when the handle names no body; a kinematic body takes no velocity or force (its moves give it).
    bool setVelocity(BodyHandle body, Vec3 velocity);
    bool setAngularVelocity(BodyHandle body, Vec3 velocity);
    bool addForce(BodyHandle body, Vec3 force, ForceMode mode);
    void wakeUp(BodyHandle body);
    bool isSleeping(BodyHandle body) const;

    // ---- Colliders by handle, for Collider.

    // Makes the collider's record on its first enabling; the world finds its body at the next flush.
    ColliderHandle enableCollider(Collider& collider);
    void disableCollider(ColliderHandle collider);
    void destroyCollider(ColliderHandle collider);
    // Size, placement or material changed: its body rebuilds its shape at the next flush.
    void colliderChanged(ColliderHandle collider);
    Rigidbody* attachedRigidbody(ColliderHandle collider) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Adds a physics world to the engine (replacing any it had); returns it.
PhysicsWorld& installPhysics(Engine& engine);

}  // namespace rubble
