/*
 * Limits broadphase pairs by a count kept on each collision object. The pair cache asks
 * needBroadphaseCollision() before it makes a pair, then reports additions and removals through
 * the two callbacks, which adjust both objects' counts.
 */
#include "engine/physics/PairBudget.h"

namespace rubble::detail {

namespace {

btCollisionObject& objectOf(btBroadphaseProxy* proxy) {
    return *static_cast<btCollisionObject*>(proxy->m_clientObject);
}

void count(btBroadphaseProxy* proxy, int change) {
    btCollisionObject& o = objectOf(proxy);
    // Going through pairsOf() makes a negative index count as zero, so the first pair gives 1 even
    // from Bullet's default of -1.
    o.setUserIndex3(PairBudget::pairsOf(o) + change);
}

}  // namespace

void PairBudget::install(btOverlappingPairCache& cache) {
    cache.setOverlapFilterCallback(this);
    cache.setInternalGhostPairCallback(this);
}

int PairBudget::pairsOf(const btCollisionObject& object) {
    return object.getUserIndex3() > 0 ? object.getUserIndex3() : 0;
}

bool PairBudget::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Bullet's own group and mask test first.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const btCollisionObject& x = objectOf(a);
    const btCollisionObject& y = objectOf(b);
    // Such pairs pass the limit but are still counted: one with the ground leaves a body room for
    // 47 moving neighbours.
    if (x.isStaticOrKinematicObject() || y.isStaticOrKinematicObject()) return true;
    return pairsOf(x) < kPairsPerBody && pairsOf(y) < kPairsPerBody;
}

// Called by the cache once a pair is really added, and once it is really removed.
btBroadphasePair* PairBudget::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    count(a, +1);
    count(b, +1);
    return nullptr;
}

void* PairBudget::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) {
    count(a, -1);
    count(b, -1);
    return nullptr;
}

}  // namespace rubble::detail
