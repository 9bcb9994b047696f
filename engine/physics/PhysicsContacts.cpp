// The world's contacts: how touching surfaces combine their materials, which pairs begin to touch in each
// substep, the delivery of those begins to both objects, and waking what rests on a body that moved.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace rubble {

using detail::BodyRecord;
using detail::ContactEvent;
using detail::fromBt;
using detail::recordOf;

namespace {

// A bouncy ball bounces off any ground.
btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

}  // namespace

void detail::installContactMaterials() {
    gCalculateCombinedFrictionCallback = combinedFriction;
    gCalculateCombinedRestitutionCallback = combinedRestitution;
}

// Wakes every dynamic body in contact with a body in `toWake`.
void PhysicsWorld::Impl::wakeNeighbours() {
    if (toWake.empty()) return;
    for (BodyRecord* b : toWake) b->wakeNeighbours = true;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        BodyRecord* a = recordOf(m->getBody0());
        BodyRecord* c = recordOf(m->getBody1());
        if (a && a->wakeNeighbours) m->getBody1()->activate();
        if (c && c->wakeNeighbours) m->getBody0()->activate();
    }
    for (BodyRecord* b : toWake) b->wakeNeighbours = false;
    toWake.clear();
}

// Pairs that touch now and did not after the previous (sub)step.
void PhysicsWorld::Impl::collectContactBegins() {
    const int n = dispatcher.getNumManifolds();
    // Bullet leaves a pair of sleeping (or static) bodies as it was: while every manifold is such a pair
    // and none came or went, the pairs touching are those of the last substep.
    bool anyAwake = false;
    for (int i = 0; i < n && !anyAwake; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        anyAwake = m->getBody0()->isActive() || m->getBody1()->isActive();
    }
    if (!anyAwake && n == manifoldsSeen) return;
    manifoldsSeen = n;
    current.clear();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        BodyRecord* a = recordOf(m->getBody0());
        BodyRecord* b = recordOf(m->getBody1());
        if (!a || !b || a->dead || b->dead) continue;
        current.push_back({std::min(a->id, b->id), std::max(a->id, b->id), i});
    }
    std::sort(current.begin(), current.end(), [](const Touch& x, const Touch& y) {
        if (x.lo != y.lo) return x.lo < y.lo;
        if (x.hi != y.hi) return x.hi < y.hi;
        return x.manifold < y.manifold;
    });
    // Both lists are sorted: one walk along the previous step's pairs finds the new ones.
    std::vector<std::pair<uint64_t, uint64_t>>& now = touchingNext;
    now.clear();
    auto before = touching.begin();
    for (const Touch& t : current) {
        const std::pair<uint64_t, uint64_t> pair(t.lo, t.hi);
        if (!now.empty() && now.back() == pair) continue;  // a second manifold of the same pair
        now.push_back(pair);
        while (before != touching.end() && *before < pair) ++before;
        if (before != touching.end() && *before == pair) continue;
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(t.manifold);
        int deepest = 0;
        for (int k = 1; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        const btManifoldPoint& p = m->getContactPoint(deepest);
        events.push_back(
            {ObjectRef(recordOf(m->getBody0())->owner), ObjectRef(recordOf(m->getBody1())->owner),
             fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), fromBt(p.m_normalWorldOnB)});
    }
    touching.swap(now);
}

// Handlers may deactivate or destroy either object; the events hold weak handles.
void PhysicsWorld::Impl::deliverContactBegins() {
    std::vector<ContactEvent> due;
    due.swap(events);
    for (const ContactEvent& e : due) {
        if (GameObject* a = e.a.get()) a->sendCollisionEnter(Collision{e.b, e.point, e.normalOnB});
        if (GameObject* b = e.b.get()) b->sendCollisionEnter(Collision{e.a, e.point, -e.normalOnB});
    }
}

}  // namespace rubble
