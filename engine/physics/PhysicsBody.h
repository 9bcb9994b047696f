#pragma once
// Internal to engine/physics: one collision object in the Bullet world, either a Rigidbody's body or a
// static collider's, with the shapes built from its colliders.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace rubble {

class Collider;
class GameObject;

namespace detail {

struct PhysicsBody {
    uint64_t id = 0;                   // creation order; orders contact pairs
    std::size_t slot = 0;              // place in the world's list
    GameObject* owner = nullptr;       // whose transform the body follows; null once destroyed
    Rigidbody* rigidbody = nullptr;    // null for a static collider
    std::vector<Collider*> colliders;  // in compound child order
    // Made once, in place, with its shape, when the body first joins the simulation (the world's next
    // flush). Until then a Rigidbody keeps its velocities and pushes itself.
    std::optional<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;  // parts of a compound shape
    uint64_t syncedVersion = 0;  // owner's world version the Bullet pose matches
    bool wanted = false;         // should be in the simulation
    bool inWorld = false;        // is in the simulation
    bool dead = false;           // its component is gone; freed at the next flush
    bool shapeDirty = true;
    bool queued = false;             // in the world's list of bodies to refresh
    bool moving = false;             // a static or kinematic body that code moved last step
    bool hasChildColliders = false;  // some collider sits on an object below the owner
    bool wakeNeighbours = false;     // wake what touches it before the next step
    bool teleported = false;         // code's last move was a jump, not a motion (PhysicsWorld::teleport)

    bool isStatic() const { return rigidbody == nullptr; }
};

// The world axes that a body with these constraints moves along (1) or not (0), and turns about.
inline Vec3 linearFactorOf(uint32_t k) {
    return {k & FreezePositionX ? 0.0f : 1.0f, k & FreezePositionY ? 0.0f : 1.0f,
            k & FreezePositionZ ? 0.0f : 1.0f};
}
inline Vec3 angularFactorOf(uint32_t k) {
    return {k & FreezeRotationX ? 0.0f : 1.0f, k & FreezeRotationY ? 0.0f : 1.0f,
            k & FreezeRotationZ ? 0.0f : 1.0f};
}

// The mass Bullet is given for a dynamic body: never zero, which Bullet takes for a static body.
inline float bodyMass(const Rigidbody& rb) {
    return std::max(rb.mass(), 1e-6f);
}

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace detail
}  // namespace rubble
