#pragma once
// Internal to engine/physics: Bullet's narrowphase on the worker threads, with its list of contact
// manifolds kept in one order whatever thread made each. Bullet's own threaded dispatcher appends the
// manifolds each thread made, thread by thread, and releases them in the order the threads did; the islands
// and the solver take them in the list's order, so the same scene would step differently from run to run.
// Here the list is sorted after each pass (only when a manifold came or went) by what is the same on any run
// and thread count: the two bodies' broadphase ids, then the parts of compound shapes that touch. It also
// mends a fault of Bullet's pass (see dispatchAllCollisionPairs).
#include <BulletCollision/CollisionDispatch/btCollisionDispatcherMt.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace rubble::detail {

class OrderedDispatcher : public btCollisionDispatcherMt {
  public:
    explicit OrderedDispatcher(btCollisionConfiguration* config);

    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override;
    void releaseManifold(btPersistentManifold* manifold) override;
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

  private:
    void sortManifolds();
    std::atomic<bool> changed_{false};  // a manifold came or went since the last sort (from any thread)
    struct Keyed {
        uint64_t pair;  // the two bodies' broadphase ids
        btPersistentManifold* manifold;
    };
    std::vector<Keyed> sorted_;
};

}  // namespace rubble::detail
