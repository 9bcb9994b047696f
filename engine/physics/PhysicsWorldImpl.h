#pragma once
// Internal to engine/physics: the world's state and its parts, defined over several files: setup and step
// (PhysicsWorld.cpp), records and the flush (PhysicsMembership.cpp), shapes and settings (PhysicsShapes.cpp),
// velocities and forces (PhysicsMotion.cpp), contacts (PhysicsContacts.cpp) and queries (PhysicsQueries.cpp).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/physics/OrderedDispatcher.h"
#include "engine/physics/PairBudget.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsThreads.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SlotTable.h"
#include "engine/physics/SolverPool.h"
#include "engine/physics/ThreadChooser.h"
#include "engine/physics/ThreadedWorld.h"

namespace rubble {

namespace detail {

// A contact begin found during a substep, delivered once the step is over.
struct ContactEvent {
    ObjectRef a, b;
    Vec3 point;
    Vec3 normalOnB;  // points from b towards a
};

inline BodyRecord* recordOf(const btCollisionObject* o) {
    return static_cast<BodyRecord*>(o->getUserPointer());
}

constexpr float kMinExtent = 1e-4f;  // shapes never shrink to nothing (Bullet cannot handle it)

// Touching surfaces rub with the mean of their frictions and bounce with the bouncier of the two.
void installContactMaterials();

}  // namespace detail

struct PhysicsWorld::Impl {
    using BodyRecord = detail::BodyRecord;
    using ColliderRecord = detail::ColliderRecord;

    explicit Impl(Engine& e);
    ~Impl();

    Engine& engine;
    detail::PairBudget pairBudget;  // before the broadphase, which uses it to its end
    btDefaultCollisionConfiguration config;
    const int threads = physics_threads::forNewWorld();    // before the dispatcher, which asks Bullet's pool
    const bool measured = !physics_threads::countIsSet();  // the default count: threads only where they pay
    detail::OrderedDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    detail::SolverPool solver{threads};
    detail::ThreadedWorld world{dispatcher, broadphase, solver, config};

    detail::SlotTable<BodyRecord, BodyHandle> bodyTable;
    detail::SlotTable<ColliderRecord, ColliderHandle> colliderTable;
    std::vector<BodyRecord*> bodies;        // every body record, in the order the step visits them
    std::vector<BodyRecord*> queue;         // bodies to bring in line at the next flush
    std::vector<ColliderRecord*> homeless;  // colliders looking for their body
    std::vector<BodyRecord*> toWake;
    std::vector<BodyRecord*> leaving;                     // bodies that the flush takes out, in one batch
    std::vector<std::pair<uint64_t, uint64_t>> touching;  // body id pairs in contact after the last step
    std::vector<std::pair<uint64_t, uint64_t>> touchingNext;
    struct Touch {
        uint64_t lo, hi;  // the pair's body ids, lower first
        int manifold;
    };
    std::vector<Touch> current;
    int manifoldsSeen = -1;  // manifolds at the last look for contact begins
    std::vector<detail::ContactEvent> events;
    uint64_t nextId = 1;
    bool joined = true;    // bodies joined the simulation since the last step
    int lastSubsteps = 0;  // Bullet steps the last fixed step took
    int awake = 0;         // dynamic bodies awake after the last step
    static constexpr int kBodiesPerThread = 48;
    detail::ThreadChooser chooser;  // threads or one thread, for a step that could use threads

    // ---- records and the flush (PhysicsMembership.cpp)
    // A record in the table and the list of bodies; `owner` is null for a copy not yet on its object.
    BodyRecord& newBody(GameObject* owner, Rigidbody* rb);
    // The body of a handle while its Rigidbody lives; null for a stale handle.
    BodyRecord* liveRecord(BodyHandle h) const;
    void enqueue(BodyRecord& b);
    void markDirty(BodyRecord& b);
    void addHomeless(ColliderRecord& c);
    void detach(ColliderRecord& c);
    BodyRecord* liveBodyOn(const GameObject& o) const;
    BodyRecord* homeOf(const ColliderRecord& c) const;
    void gatherColliders(GameObject& o, bool isTop);
    void addToWorld(BodyRecord& b);
    void removeFromWorld(BodyRecord& b);
    void dropPairsOf(const std::vector<BodyRecord*>& bodiesLeaving);
    void flush();
    void freeDead();

    // ---- the step (PhysicsWorld.cpp)
    void pushChangedTransforms(float dt);
    static void limitJumpSpeed(btRigidBody& body, float dt);
    void pullPoses(float dt);
    void settle(BodyRecord& b, btRigidBody& body, float dt);
    // Threads the coming step could use: the world's, fewer when few bodies are awake (`chooser` then
    // decides whether they pay).
    int threadsFor(int awakeBodies) const;
    void step(float dt);

    // ---- shapes and settings (PhysicsShapes.cpp)
    btTransform poseOf(const BodyRecord& b) const;
    void rebuildShape(BodyRecord& b);
    void makeBulletBody(BodyRecord& b, btCollisionShape& shape);
    void applySettings(BodyRecord& b);
    void applyMotionSettings(BodyRecord& b);
    void settingsChanged(BodyRecord& b, bool kinematicChanged);

    // ---- contacts (PhysicsContacts.cpp)
    void wakeNeighbours();
    void collectContactBegins();
    void deliverContactBegins();
};

}  // namespace rubble
