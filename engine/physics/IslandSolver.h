#pragma once
// Bullet's sequential impulse solver with its effort chosen per island: a tall stack needs many iterations
// to carry its weight down to its base within a step, a low heap or a lone piece in flight does not. An
// island's height in layers (its vertical extent over the mean height of its pieces) sets its iterations.
#include <btBulletDynamicsCommon.h>

namespace rubble {

class IslandSolver : public btSequentialImpulseConstraintSolver {
  public:
    // Iterations for an island `layers` pieces high.
    static int iterationsFor(float layers);

    // The height in layers of the tallest island solved since `startStep`.
    float tallestLayers() const { return tallest_; }
    void startStep() { tallest_ = 0; }

    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

  private:
    float tallest_ = 0;
};

}  // namespace rubble
