// The world's membership: the records of bodies and colliders by handle, which colliders make up which body,
// and the flush that brings the changes since the last one into the simulation.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SolverSettings.h"

namespace rubble {

using detail::BodyRecord;
using detail::ColliderRecord;
// ---- bookkeeping -------------------------------------------------------------------------------

BodyRecord& PhysicsWorld::Impl::newBody(GameObject* owner, Rigidbody* rb) {
    auto [handle, b] = bodyTable.add();
    b->handle = handle;
    b->id = nextId++;
    b->place = bodies.size();
    b->owner = owner;
    b->rigidbody = rb;
    bodies.push_back(b);
    return *b;
}

BodyRecord* PhysicsWorld::Impl::liveRecord(BodyHandle h) const {
    BodyRecord* b = bodyTable.find(h);
    return b && !b->dead && b->rigidbody ? b : nullptr;
}

void PhysicsWorld::Impl::enqueue(BodyRecord& b) {
    if (b.queued) return;
    b.queued = true;
    queue.push_back(&b);
}

void PhysicsWorld::Impl::markDirty(BodyRecord& b) {
    b.shapeDirty = true;
    enqueue(b);
}

void PhysicsWorld::Impl::addHomeless(ColliderRecord& c) {
    if (c.pendingHome) return;
    c.pendingHome = true;
    homeless.push_back(&c);
}

void PhysicsWorld::Impl::detach(ColliderRecord& c) {
    BodyRecord* b = c.attached;
    if (!b) return;
    c.attached = nullptr;
    std::erase(b->colliders, &c);
    if (b->isStatic()) {
        // A static collider's body is its own; it goes with it.
        b->wanted = false;
        b->dead = true;
        b->owner = nullptr;
    }
    markDirty(*b);
}

BodyRecord* PhysicsWorld::Impl::liveBodyOn(const GameObject& o) const {
    const Rigidbody* rb = o.getComponent<Rigidbody>();
    if (!rb) return nullptr;
    BodyRecord* b = liveRecord(rb->bodyHandle());
    return b && b->wanted ? b : nullptr;
}

// The nearest live body on the collider's object or above it.
BodyRecord* PhysicsWorld::Impl::homeOf(const ColliderRecord& c) const {
    for (const GameObject* o = &c.collider->gameObject(); o; o = o->parent())
        if (BodyRecord* b = liveBodyOn(*o)) return b;
    return nullptr;
}

// Live colliders on `o` and below it, down to objects that have bodies of their own.
void PhysicsWorld::Impl::gatherColliders(GameObject& o, bool isTop) {
    if (!isTop && liveBodyOn(o)) return;
    for (const auto& comp : o.components())
        if (auto* c = detail::componentAs<Collider>(comp.get()))
            if (ColliderRecord* r = colliderTable.find(c->colliderHandle()); r && r->live) addHomeless(*r);
    for (GameObject* child : o.children()) gatherColliders(*child, false);
}

void PhysicsWorld::Impl::addToWorld(BodyRecord& b) {
    btRigidBody& body = *b.body;
    const btTransform pose = poseOf(b);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    int group = btBroadphaseProxy::DefaultFilter;
    int mask = btBroadphaseProxy::AllFilter;
    if (b.colliders.empty()) {
        group = mask = 0;  // a body without colliders touches nothing
    } else if (b.isStatic() || b.settings.isKinematic) {
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    }
    world.addRigidBody(&body, group, mask);
    b.inWorld = true;
    b.moving = false;
    joined = true;
    b.syncedVersion = b.owner->transform().worldVersion();
    b.settleStepsLeft = body.isStaticOrKinematicObject() ? 0 : solver_settings::kSettleWindow;
    b.stillSteps = 0;
    b.lastPose = pose;
    if (!body.isStaticOrKinematicObject()) body.activate(true);
}

void PhysicsWorld::Impl::removeFromWorld(BodyRecord& b) {
    world.removeRigidBody(&*b.body);
    b.inWorld = false;
    b.moving = false;
}

// Bullet takes a body out by searching every pair for its own, once per body: for a whole level that is
// hundreds of passes over thousands of pairs. The pairs of many leaving bodies go in one pass first, and
// each removal then finds little left to search.
void PhysicsWorld::Impl::dropPairsOf(const std::vector<BodyRecord*>& bodiesLeaving) {
    if (bodiesLeaving.size() < 16) return;  // a few bodies: their own searches cost less
    struct Drop : btOverlapCallback {
        std::vector<const btBroadphaseProxy*> proxies;  // sorted
        bool leaves(const btBroadphaseProxy* p) const {
            return std::binary_search(proxies.begin(), proxies.end(), p);
        }
        bool processOverlap(btBroadphasePair& pair) override {
            return leaves(pair.m_pProxy0) || leaves(pair.m_pProxy1);
        }
    } drop;
    for (BodyRecord* b : bodiesLeaving)
        if (b->body && b->body->getBroadphaseHandle()) drop.proxies.push_back(b->body->getBroadphaseHandle());
    std::sort(drop.proxies.begin(), drop.proxies.end());
    broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop, &dispatcher);
}

// ---- the flush: structure changes made since the last one take effect ---------------------------

void PhysicsWorld::Impl::flush() {
    if (queue.empty() && homeless.empty()) return;
    // Bodies leaving the simulation: what rests on them wakes; their remaining colliders move on.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        BodyRecord& b = *queue[i];
        if (b.wanted && !b.dead) continue;
        if (b.inWorld) toWake.push_back(&b);
        for (ColliderRecord* c : b.colliders) {
            c->attached = nullptr;
            addHomeless(*c);
        }
        b.colliders.clear();
    }
    wakeNeighbours();
    // Bodies joining: the colliders below them may belong to them now.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        BodyRecord& b = *queue[i];
        if (b.wanted && !b.dead && !b.inWorld && b.rigidbody) gatherColliders(*b.owner, true);
    }
    for (std::size_t i = 0; i < homeless.size(); ++i) {
        ColliderRecord& c = *homeless[i];
        c.pendingHome = false;
        if (!c.live) continue;
        BodyRecord* home = homeOf(c);
        if (home && c.attached == home) continue;
        if (!home && c.attached && c.attached->isStatic()) continue;
        detach(c);
        if (!home) {
            home = &newBody(&c.collider->gameObject(), nullptr);
            home->wanted = true;
        }
        home->colliders.push_back(&c);
        c.attached = home;
        markDirty(*home);
    }
    homeless.clear();
    leaving.clear();
    for (BodyRecord* b : queue)
        if ((!b->wanted || b->dead) && b->inWorld) leaving.push_back(b);
    dropPairsOf(leaving);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        BodyRecord& b = *queue[i];
        b.queued = false;
        if (!b.wanted || b.dead) {
            if (b.inWorld) removeFromWorld(b);
            continue;
        }
        if (b.shapeDirty) rebuildShape(b);
        if (!b.inWorld) addToWorld(b);
    }
    queue.clear();
    wakeNeighbours();
    freeDead();
}

void PhysicsWorld::Impl::freeDead() {
    for (std::size_t i = 0; i < bodies.size();) {
        BodyRecord& b = *bodies[i];
        if (!b.dead || b.queued) {
            ++i;
            continue;
        }
        if (b.inWorld) removeFromWorld(b);
        bodies[i] = bodies.back();
        bodies[i]->place = i;
        bodies.pop_back();
        bodyTable.remove(b.handle);
    }
}

// ---- bodies and colliders by handle ------------------------------------------------------------

BodyHandle PhysicsWorld::makeBody(Rigidbody& rb) {
    BodyRecord& b = impl_->newBody(&rb.gameObject(), &rb);
    b.settings = rb.settings();
    return b.handle;
}

BodyHandle PhysicsWorld::copyBody(BodyHandle original, Rigidbody& copy) {
    const std::optional<Vec3> v = velocity(original);
    const std::optional<Vec3> w = angularVelocity(original);
    if (!v || !w) return {};
    // The copy belongs to no object yet; it takes its object at its first enabling.
    BodyRecord& b = impl_->newBody(nullptr, &copy);
    b.settings = copy.settings();
    b.velocity = *v;
    b.angularVelocity = *w;
    return b.handle;
}

BodyHandle PhysicsWorld::enableBody(Rigidbody& rb) {
    BodyRecord* b = impl_->liveRecord(rb.bodyHandle());
    // Its Bullet body is made at the next flush, with its shape; until then the record keeps its pushes.
    if (!b) b = impl_->liveRecord(makeBody(rb));
    b->owner = &rb.gameObject();
    b->settings = rb.settings();
    b->wanted = true;
    impl_->markDirty(*b);
    return b->handle;
}

void PhysicsWorld::disableBody(BodyHandle handle) {
    BodyRecord* b = impl_->liveRecord(handle);
    if (!b) return;
    b->wanted = false;
    impl_->enqueue(*b);
}

void PhysicsWorld::destroyBody(BodyHandle handle) {
    BodyRecord* b = impl_->liveRecord(handle);
    if (!b) return;
    // Its last velocities stay readable until the record goes.
    if (b->body) {
        b->velocity = detail::fromBt(b->body->getLinearVelocity());
        b->angularVelocity = detail::fromBt(b->body->getAngularVelocity());
    }
    // Colliders left on live objects (the body alone was removed) become static or join a body above.
    for (ColliderRecord* c : b->colliders) {
        c->attached = nullptr;
        impl_->addHomeless(*c);
    }
    b->colliders.clear();
    b->rigidbody = nullptr;
    b->owner = nullptr;
    b->wanted = false;
    b->dead = true;
    impl_->enqueue(*b);
}

ColliderHandle PhysicsWorld::enableCollider(Collider& collider) {
    ColliderRecord* c = impl_->colliderTable.find(collider.colliderHandle());
    if (!c) {
        auto [handle, made] = impl_->colliderTable.add();
        c = made;
        c->handle = handle;
        c->collider = &collider;
    }
    c->live = true;
    impl_->addHomeless(*c);
    return c->handle;
}

void PhysicsWorld::disableCollider(ColliderHandle handle) {
    ColliderRecord* c = impl_->colliderTable.find(handle);
    if (!c) return;
    c->live = false;
    impl_->detach(*c);
}

void PhysicsWorld::destroyCollider(ColliderHandle handle) {
    ColliderRecord* c = impl_->colliderTable.find(handle);
    if (!c) return;
    c->live = false;
    impl_->detach(*c);
    if (c->pendingHome) std::erase(impl_->homeless, c);
    impl_->colliderTable.remove(handle);
}

void PhysicsWorld::colliderChanged(ColliderHandle handle) {
    ColliderRecord* c = impl_->colliderTable.find(handle);
    if (c && c->attached) impl_->markDirty(*c->attached);
}

Rigidbody* PhysicsWorld::attachedRigidbody(ColliderHandle handle) const {
    const ColliderRecord* c = impl_->colliderTable.find(handle);
    return c && c->attached ? c->attached->rigidbody : nullptr;
}

}  // namespace rubble
