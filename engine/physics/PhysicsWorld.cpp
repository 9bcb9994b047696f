// The world itself: its Bullet setup, the step, and what the world answers about itself.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SolverSettings.h"

namespace rubble {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::fromBt;
using detail::toBt;

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    detail::installContactMaterials();
    world.setGravity(toBt(kGravity));
    // New pairs are found once per step for all moved bodies, not body by body as each moves: with
    // hundreds of pieces in motion (a quake, a blast) this is the cheaper way.
    broadphase.m_deferedcollide = true;
    solver_settings::apply(world);
    // Contacts are looked at after every substep: a ball that touches a piece in one substep and is off it
    // by the next still touched it.
    world.setInternalTickCallback(
        [](btDynamicsWorld* w, btScalar) {
            static_cast<Impl*>(w->getWorldUserInfo())->collectContactBegins();
        },
        this);
    pairBudget.install(*broadphase.getOverlappingPairCache());
}

PhysicsWorld::Impl::~Impl() {
    leaving.clear();
    for (BodyRecord* b : bodies)
        if (b->inWorld) leaving.push_back(b);
    dropPairsOf(leaving);
    for (BodyRecord* b : bodies)
        if (b->inWorld) world.removeRigidBody(&*b->body);
    // The records go with the tables; a component's handle then finds nothing.
}

// ---- the step ----------------------------------------------------------------------------------

// Game code may have moved objects, resized them or moved colliders inside a body since the last step.
void PhysicsWorld::Impl::pushChangedTransforms(float dt) {
    for (BodyRecord* owned : bodies) {
        BodyRecord& b = *owned;
        if (!b.inWorld) continue;
        const Transform& t = b.owner->transform();
        const uint64_t version = t.worldVersion();
        const bool moved = version != b.syncedVersion;
        if (moved || b.hasChildColliders) {
            bool reshape = false;
            for (const ColliderRecord* c : b.colliders) {
                const Transform& ct = c->collider->transform();
                if (moved && ct.lossyScale() != c->builtScale) reshape = true;
                if (&c->collider->gameObject() != b.owner &&
                    ct.worldVersion() - version != c->builtRelVersion)
                    reshape = true;
            }
            if (reshape) rebuildShape(b);
        }
        btRigidBody& body = *b.body;
        if (moved) {
            b.syncedVersion = version;
            b.settleStepsLeft = 0;  // code moved it: no longer as it was placed
            const btTransform pose = poseOf(b);
            body.setWorldTransform(pose);
            if (b.isStatic() || b.settings.isKinematic) {
                // Moved by code: Bullet derives its velocity from the jump, so it pushes and carries what it
                // touches. A static collider becomes kinematic for this.
                body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                if (b.teleported) limitJumpSpeed(body, dt);
                body.forceActivationState(ACTIVE_TAG);
                body.setDeactivationTime(0);
                b.moving = true;
            } else {
                body.setInterpolationWorldTransform(pose);
                body.activate(true);
            }
            toWake.push_back(&b);
        } else if (b.moving) {
            // Still this step: no velocity, and back to sleep until code moves it again.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.forceActivationState(ISLAND_SLEEPING);
            b.moving = false;
        }
        b.teleported = false;
    }
    wakeNeighbours();
}

// Bullet takes a code-moved body's speed from where it was at the last step to where it is now; for a jump,
// that start is moved to within the capped push behind the new pose. Whatever overlap remains is pushed out
// by the solver's position correction, which adds no speed.
void PhysicsWorld::Impl::limitJumpSpeed(btRigidBody& body, float dt) {
    btTransform from = body.getInterpolationWorldTransform();
    const btVector3 to = body.getWorldTransform().getOrigin();
    const Vec3 push = teleportPush(fromBt(to - from.getOrigin()), dt);
    from.setOrigin(to - toBt(push));
    body.setInterpolationWorldTransform(from);
}

Vec3 PhysicsWorld::teleportPush(Vec3 jump, float dt) {
    const Vec3 sideways{jump.x, 0, jump.z};
    const float reach = kTeleportPushSpeed * dt, length = glm::length(sideways);
    const Vec3 side = length > reach ? sideways * (reach / length) : sideways;
    const float lift = kTeleportLiftSpeed * dt;
    return {side.x, std::clamp(jump.y, -reach, lift), side.z};
}

// Poses of moving dynamic bodies go back to their objects; then drag.
void PhysicsWorld::Impl::pullPoses(float dt) {
    awake = 0;
    for (BodyRecord* owned : bodies) {
        BodyRecord& b = *owned;
        if (!b.inWorld || !b.rigidbody || b.settings.isKinematic) continue;
        btRigidBody& body = *b.body;
        if (b.settleStepsLeft > 0) settle(b, body, dt);
        if (!body.isActive()) continue;
        ++awake;
        const btTransform& pose = body.getWorldTransform();
        Transform& t = b.owner->transform();
        const BodySettings& s = b.settings;
        // Bullet renormalises a body's turn each step it is awake, which may move its last bits: a body
        // frozen on every axis of a kind keeps its own.
        if ((s.constraints & FreezePosition) != FreezePosition) t.setPosition(fromBt(pose.getOrigin()));
        if ((s.constraints & FreezeRotation) != FreezeRotation) t.setRotation(fromBt(pose.getRotation()));
        b.syncedVersion = t.worldVersion();
        if (s.drag != 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + s.drag * dt));
        if (s.angularDrag != 0) body.setAngularVelocity(body.getAngularVelocity() / (1 + s.angularDrag * dt));
    }
}

// A body in its settling window may sleep after kSettleSteps still steps in a row instead of Bullet's
// whole sleep time: its timer is set to the end, and its island sleeps once every body in it is ready.
void PhysicsWorld::Impl::settle(BodyRecord& b, btRigidBody& body, float dt) {
    using namespace solver_settings;
    --b.settleStepsLeft;
    if (!body.isActive()) return;
    const btScalar speed2 = body.getLinearVelocity().length2();
    const btScalar spin2 = body.getAngularVelocity().length2();
    const btScalar speedLimit = body.getLinearSleepingThreshold(),
                   spinLimit = body.getAngularSleepingThreshold();
    if (speed2 >= speedLimit * speedLimit || spin2 >= spinLimit * spinLimit) {
        b.settleStepsLeft = 0;  // it moves: Bullet's timer alone decides from now on
        return;
    }
    // Position correction and a kinematic body's push move a piece without giving it speed: the pose's
    // change over the step counts too.
    const btTransform& pose = body.getWorldTransform();
    const btScalar shift = (pose.getOrigin() - b.lastPose.getOrigin()).length();
    const btScalar turn = pose.getRotation().angleShortestPath(b.lastPose.getRotation());
    b.lastPose = pose;
    const bool still = speed2 < kStillSpeed * kStillSpeed && spin2 < kStillSpin * kStillSpin &&
                       shift < kStillSpeed * dt && turn < kStillSpin * dt;
    b.stillSteps = still ? b.stillSteps + 1 : 0;
    if (b.stillSteps >= kSettleSteps)
        body.setDeactivationTime(std::max(body.getDeactivationTime(), kSleepAfter));
}

// Waking the pool's threads costs a few microseconds a loop: a step takes one more thread for each
// kBodiesPerThread bodies awake at the last step, so a level at rest or a lone ball in flight steps on one.
int PhysicsWorld::Impl::threadsFor(int awakeBodies) const {
    return std::clamp(awakeBodies / kBodiesPerThread, 1, threads);
}

void PhysicsWorld::Impl::step(float dt) {
    flush();
    pushChangedTransforms(dt);
    // Collects the contact begins of each substep.
    const int wanted = threadsFor(awake);
    const int used = wanted > 1 && measured ? chooser.pick(wanted) : wanted;
    physics_threads::use(used);
    const auto start = std::chrono::steady_clock::now();
    lastSubsteps = solver_settings::step(world, solver, dt, joined);
    if (wanted > 1 && measured)
        chooser.record(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                       awake);
    joined = false;
    pullPoses(dt);
    deliverContactBegins();
}

// ---- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    return engine.requireSystem<PhysicsWorld>("PhysicsWorld");
}

PhysicsWorld& installPhysics(Engine& engine) {
    return engine.addSystem<PhysicsWorld>(engine);
}

void PhysicsWorld::afterFixedUpdate(float dt) {
    impl_->step(dt);
}

int PhysicsWorld::substeps() const {
    return impl_->lastSubsteps;
}

int PhysicsWorld::threads() const {
    return impl_->threads;
}

std::size_t PhysicsWorld::objectCount() {
    impl_->flush();
    return std::size_t(impl_->world.getNumCollisionObjects());
}

std::size_t PhysicsWorld::pairCount() {
    impl_->flush();
    return std::size_t(impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

void PhysicsWorld::teleport(GameObject& object) {
    impl_->flush();
    BodyRecord* b = impl_->liveBodyOn(object);
    if (!b)
        for (const auto& comp : object.components())
            if (auto* c = detail::componentAs<Collider>(comp.get()))
                if (const ColliderRecord* r = impl_->colliderTable.find(c->colliderHandle());
                    r && r->attached && r->attached->owner == &object)
                    b = r->attached;
    if (b) b->teleported = true;
}

}  // namespace rubble
