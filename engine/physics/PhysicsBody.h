#pragma once
// Internal to engine/physics: one collision object in the Bullet world, either a Rigidbody's body or a
// static collider's, with the shapes built from its colliders.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace rubble {

class Collider;
class GameObject;
class Rigidbody;

namespace detail {

struct PhysicsBody {
    uint64_t id = 0;                   // creation order; orders contact pairs
    std::size_t slot = 0;              // place in the world's list
    GameObject* owner = nullptr;       // whose transform the body follows; null once destroyed
    Rigidbody* rigidbody = nullptr;    // null for a static collider
    std::vector<Collider*> colliders;  // in compound child order
    std::unique_ptr<btRigidBody> body;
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

    bool isStatic() const { return rigidbody == nullptr; }
};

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
