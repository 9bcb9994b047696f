#pragma once
// Internal to engine/physics: one IslandSolver per thread, for islands solved side by side. Bullet hands
// each island to whichever solver is free; so that the result cannot depend on which one, each island's
// shuffled constraint order is seeded from the step's round and the island itself, not from what the
// solver solved before.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorldMt.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/IslandSolver.h"

namespace rubble::detail {

class SolverPool {
  public:
    explicit SolverPool(int threads);

    btConstraintSolverPoolMt& bullet() { return pool_; }
    // A new round of islands (one a substep): each island's seed changes from round to round.
    void nextRound() { ++round_; }

    // As IslandSolver's, over every solver of the pool (read between steps).
    float tallestLayers() const;
    void startStep();

  private:
    class Member : public IslandSolver {
      public:
        explicit Member(const uint32_t& round) : round_(round) {}
        btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                            int numManifolds, btTypedConstraint** constraints, int numConstraints,
                            const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                            btDispatcher* dispatcher) override;

      private:
        const uint32_t& round_;
    };

    static std::vector<btConstraintSolver*> makeMembers(int threads, const uint32_t& round);

    uint32_t round_ = 0;
    std::vector<btConstraintSolver*> members_;  // owned by pool_, which deletes them
    btConstraintSolverPoolMt pool_;
};

}  // namespace rubble::detail
