#pragma once
// Internal to engine/physics: what the world keeps for each body and each collider, in its handle tables.
// The components keep their settings and a handle; everything the simulation adds lives here.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/BodySettings.h"
#include "engine/physics/PhysicsHandle.h"

namespace rubble {

class Collider;
class GameObject;
class Rigidbody;

namespace detail {

struct BodyRecord;

// A live collider's membership: the body it is part of and the state its part of that body's shape was
// built with.
struct ColliderRecord {
    ColliderHandle handle;
    Collider* collider = nullptr;    // the component, whose settings the shape is built from
    bool live = false;               // enabled on an active object
    bool pendingHome = false;        // waits for the world to find its body
    BodyRecord* attached = nullptr;  // the body it moves with (its own when static)
    Vec3 builtScale{1, 1, 1};        // world scale the current shape was built with
    uint64_t builtRelVersion = 0;    // transform changes between this object and its body's object
};

// A body's membership: its place in the world's tables, what it is made of, and whether it takes part.
struct BodyMembership {
    BodyHandle handle;                       // its place in the world's table (a Rigidbody holds it)
    uint64_t id = 0;                         // creation order; orders contact pairs
    std::size_t place = 0;                   // place in the world's list of bodies
    GameObject* owner = nullptr;             // whose transform the body follows; null once destroyed (and
                                             // for a copy's record until its first enabling)
    Rigidbody* rigidbody = nullptr;          // its component; null for a static collider
    BodySettings settings;                   // the Rigidbody's, as it last pushed them
    std::vector<ColliderRecord*> colliders;  // in compound child order
    bool wanted = false;                     // should be in the simulation
    bool inWorld = false;                    // is in the simulation
    bool dead = false;                       // its component is gone; freed at the next flush
    bool queued = false;                     // in the world's list of bodies to refresh

    bool isStatic() const { return rigidbody == nullptr; }
};

// What the world built for it: the Bullet body and shapes, and the transform state they match.
struct BodyBuild {
    // Made once, in place, with its shape, when the body first joins the simulation.
    std::optional<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;  // parts of a compound shape
    uint64_t syncedVersion = 0;  // owner's world version the Bullet pose matches
    bool shapeDirty = true;
    bool hasChildColliders = false;  // some collider sits on an object below the owner
};

// What waits for the coming step or flush.
struct BodyPending {
    // The one pending velocity: pushes given before the Bullet body is made (from the Rigidbody's first
    // push or enabling to the world's next flush), handed over when it is; and the last velocities of a
    // destroyed body until its record goes.
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};
    Vec3 pendingForce{0, 0, 0};
    bool moving = false;          // a static or kinematic body that code moved last step
    bool wakeNeighbours = false;  // wake what touches it before the next step
    bool teleported = false;      // code's last move was a jump, not a motion (PhysicsWorld::teleport)
    // Steps left of its settling after it joined the simulation (solver_settings::kSettleWindow; 0 once it
    // has moved), and how many steps in a row it has stood still in them.
    int settleStepsLeft = 0;
    int stillSteps = 0;
    btTransform lastPose = btTransform::getIdentity();  // where the last of those steps left it
};

// One collision object in the Bullet world, either a Rigidbody's body or a static collider's, with the
// shapes built from its colliders: its membership, build and pending parts.
struct BodyRecord : BodyMembership, BodyBuild, BodyPending {};

}  // namespace detail
}  // namespace rubble
