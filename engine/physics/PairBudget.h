#pragma once
// Internal to engine/physics: a cap on the contact pairs of each moving body. Bullet keeps a pair (with its
// contact memory and solver rows) for every two bodies whose bounds overlap, so pieces piled into one spot
// cost the square of their number: 600 cubes in one place took 650 MB, 2,400 crashed the solver. A piece of a
// real structure overlaps a few dozen neighbours at most, so a body that already has kPairsPerBody pairs
// takes no new pair with another moving body until one of its pairs ends. Pairs with static and kinematic
// bodies (the ground, the bulldozer) are always let in, so that nothing falls through the ground.
#include <btBulletCollisionCommon.h>

namespace rubble::detail {

class PairBudget : public btOverlapFilterCallback, public btOverlappingPairCallback {
  public:
    static constexpr int kPairsPerBody = 48;

    // Installs itself on the cache; it must outlive the cache's use.
    void install(btOverlappingPairCache& cache);
    // A body that joins the world starts with no pairs (Bullet's user index 3 holds the count).
    static void reset(btCollisionObject& object) { object.setUserIndex3(0); }
    static int pairsOf(const btCollisionObject& object);

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
};

}  // namespace rubble::detail
