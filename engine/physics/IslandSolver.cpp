#include "engine/physics/IslandSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/SolverSettings.h"

namespace rubble {

namespace {

// A low heap converges in a few iterations; a tall stack takes two a layer, up to the full count.
constexpr int kMinIterations = 8;
constexpr int kPerLayer = 2;

// Pieces high: the island's vertical extent over the mean height of its moving pieces.
float layersOf(btCollisionObject** bodies, int numBodies) {
    btScalar lo = BT_LARGE_FLOAT, hi = -BT_LARGE_FLOAT, sum = 0;
    int n = 0;
    for (int i = 0; i < numBodies; ++i) {
        const btCollisionObject* o = bodies[i];
        if (o->isStaticOrKinematicObject()) continue;
        const btBroadphaseProxy* p = o->getBroadphaseHandle();
        if (!p) continue;
        lo = std::min(lo, p->m_aabbMin.y());
        hi = std::max(hi, p->m_aabbMax.y());
        sum += p->m_aabbMax.y() - p->m_aabbMin.y();
        ++n;
    }
    if (n == 0 || sum <= 0) return 0;
    return float((hi - lo) / (sum / btScalar(n)));
}

}  // namespace

int IslandSolver::iterationsFor(float layers) {
    return std::clamp(int(std::ceil(layers * float(kPerLayer))), kMinIterations,
                      solver_settings::kIterations);
}

btScalar IslandSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                  int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                  btDispatcher* dispatcher) {
    btContactSolverInfo island = info;
    const float layers = layersOf(bodies, numBodies);
    tallest_ = std::max(tallest_, layers);
    island.m_numIterations = iterationsFor(layers);
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                           constraints, numConstraints, island, debugDrawer,
                                                           dispatcher);
}

}  // namespace rubble
