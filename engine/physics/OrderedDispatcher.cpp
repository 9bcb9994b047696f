#include "engine/physics/OrderedDispatcher.h"

#include <algorithm>
#include <tuple>

#include <LinearMath/btThreads.h>

namespace rubble::detail {

namespace {

int idOf(const btCollisionObject* o) {
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    return p ? p->m_uniqueId : -1;
}

// What tells one pair's manifolds apart: the compound parts and the place of their first contact point (a
// pair of plain shapes has one manifold; an empty one takes no part in the step, so its place is moot).
auto keyOf(const btPersistentManifold* m) {
    int part0 = -1, part1 = -1, index0 = -1, index1 = -1;
    btVector3 at(0, 0, 0);
    if (m->getNumContacts() > 0) {
        const btManifoldPoint& p = m->getContactPoint(0);
        part0 = p.m_partId0;
        part1 = p.m_partId1;
        index0 = p.m_index0;
        index1 = p.m_index1;
        at = p.m_localPointA;
    }
    return std::make_tuple(idOf(m->getBody0()), idOf(m->getBody1()), index0, index1, part0, part1, at.x(),
                           at.y(), at.z());
}

}  // namespace

OrderedDispatcher::OrderedDispatcher(btCollisionConfiguration* config) : btCollisionDispatcherMt(config) {
    // Room for every thread index Bullet may hand out, so that a world made before the pool (or stepped on
    // fewer threads than it has) still has a list for each thread that dispatches.
    m_batchManifoldsPtr.resize(BT_MAX_THREAD_COUNT);
    m_batchReleasePtr.resize(BT_MAX_THREAD_COUNT);
}

btPersistentManifold* OrderedDispatcher::getNewManifold(const btCollisionObject* a,
                                                        const btCollisionObject* b) {
    changed_.store(true, std::memory_order_relaxed);
    return btCollisionDispatcherMt::getNewManifold(a, b);
}

void OrderedDispatcher::releaseManifold(btPersistentManifold* manifold) {
    changed_.store(true, std::memory_order_relaxed);
    btCollisionDispatcherMt::releaseManifold(manifold);
}

// Bullet's own pass, but for one fault: it merged the manifolds made on the threads without giving them
// their places in the list, so one made and released in the same pass was released from another's place,
// leaving a freed manifold listed (twice) and a live one out of the list.
void OrderedDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                  btDispatcher*) {
    if (const int count = pairs->getNumOverlappingPairs(); count > 0) {
        struct Pass : btIParallelForBody {
            btBroadphasePair* pairs;
            btNearCallback callback;
            btCollisionDispatcher* dispatcher;
            const btDispatcherInfo* info;
            void forLoop(int begin, int end) const override {
                for (int i = begin; i < end; ++i) callback(pairs[i], *dispatcher, *info);
            }
        } pass;
        pass.pairs = pairs->getOverlappingPairArrayPtr();
        pass.callback = getNearCallback();
        pass.dispatcher = this;
        pass.info = &info;
        m_batchUpdating = true;
        btParallelFor(0, count, m_grainSize, pass);
        m_batchUpdating = false;
        for (int t = 0; t < m_batchManifoldsPtr.size(); ++t) {
            btAlignedObjectArray<btPersistentManifold*>& made = m_batchManifoldsPtr[t];
            for (int j = 0; j < made.size(); ++j) {
                made[j]->m_index1a = m_manifoldsPtr.size();
                m_manifoldsPtr.push_back(made[j]);
            }
            made.resizeNoInitialize(0);
        }
        for (int t = 0; t < m_batchReleasePtr.size(); ++t) {
            btAlignedObjectArray<btPersistentManifold*>& released = m_batchReleasePtr[t];
            for (int j = 0; j < released.size(); ++j) releaseManifold(released[j]);
            released.resizeNoInitialize(0);
        }
    }
    if (changed_.exchange(false, std::memory_order_relaxed)) sortManifolds();
}

void OrderedDispatcher::sortManifolds() {
    const int n = m_manifoldsPtr.size();
    if (n < 2) return;
    // Sorted by the pair's ids, taken once each; the rare manifolds of one pair by their contacts.
    sorted_.clear();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = m_manifoldsPtr[i];
        const uint64_t pair = uint64_t(uint32_t(idOf(m->getBody0()))) << 32 | uint32_t(idOf(m->getBody1()));
        sorted_.push_back({pair, m});
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const Keyed& x, const Keyed& y) {
        if (x.pair != y.pair) return x.pair < y.pair;
        return keyOf(x.manifold) < keyOf(y.manifold);
    });
    for (int i = 0; i < n; ++i) {
        m_manifoldsPtr[i] = sorted_[std::size_t(i)].manifold;
        m_manifoldsPtr[i]->m_index1a = i;
    }
}

}  // namespace rubble::detail
