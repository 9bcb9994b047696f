#pragma once
// The scene's rigid-body simulation: steps the bodies once per fixed step, reports contacts and
// answers ray and sphere queries. One per engine.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/RaycastHit.h"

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
    // Bullet steps taken in each fixed step of the game, of equal length (drag still acts once per fixed
    // step).
    static int substeps();

    // First collider along the ray within maxDistance whose object's layer is in layerMask.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kAllLayers);
    // Every collider touching the sphere, in object creation order (then component order).
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers);

    // Fastest that a jump marked by `teleport` pushes and carries what the body touches.
    static constexpr float kTeleportPushSpeed = 10;
    // The object's move by code since the last step is a jump, not a motion: a static or kinematic body
    // passes it to what it touches as a push of at most kTeleportPushSpeed (Bullet would otherwise take
    // the whole jump over one step for its speed). Its turning still pushes in full.
    void teleport(GameObject& object);

    // Collision objects in the simulation (bodies and static colliders), after pending changes.
    std::size_t objectCount();
    // Pairs of bodies whose bounds overlap, after pending changes: what contact memory grows with.
    std::size_t pairCount();

    void afterFixedUpdate(float dt) override;

  private:
    friend class Rigidbody;
    friend class Collider;
    struct Impl;

    void rigidbodyEnabled(Rigidbody& rb);
    void rigidbodyDisabled(Rigidbody& rb);
    void rigidbodyDestroyed(Rigidbody& rb);
    void rigidbodySettingsChanged(Rigidbody& rb, bool kinematicChanged);
    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void colliderDestroyed(Collider& c);
    void colliderShapeChanged(Collider& c);

    std::unique_ptr<Impl> impl_;
};

// Adds a physics world to the engine (replacing any it had); returns it.
PhysicsWorld& installPhysics(Engine& engine);

}  // namespace rubble
