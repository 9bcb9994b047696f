/*
 * Builds the solvers that Bullet's pool hands islands to, and reseeds a solver before each island
 * it solves. All solvers read one shared round counter by reference, so advancing it once changes
 * the seeds of the whole pool.
 */
#include "engine/physics/SolverPool.h"

#include <algorithm>

namespace rubble::detail {

std::vector<btConstraintSolver*> SolverPool::makeMembers(int threads, const uint32_t& round) {
    std::vector<btConstraintSolver*> members;
    // A count of zero or less still gives one solver.
    for (int i = 0; i < std::max(threads, 1); ++i) members.push_back(new Member(round));
    return members;
}

SolverPool::SolverPool(int threads)
    : members_(makeMembers(threads, round_)), pool_(members_.data(), int(members_.size())) {}

float SolverPool::tallestLayers() const {
    float tallest = 0;
    for (const btConstraintSolver* m : members_)
        tallest = std::max(tallest, static_cast<const Member*>(m)->tallestLayers());
    return tallest;
}

void SolverPool::startStep() {
    for (btConstraintSolver* m : members_) static_cast<Member*>(m)->startStep();
}

btScalar SolverPool::Member::solveGroup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                        btDispatcher* dispatcher) {
    // The island's first body (the islands list their bodies in the world's order) names it.
    const btBroadphaseProxy* proxy = numBodies > 0 ? bodies[0]->getBroadphaseHandle() : nullptr;
    // An island without bodies, or whose first body has no proxy, counts as island 0.
    const uint32_t island = proxy ? uint32_t(proxy->m_uniqueId) : 0;
    // Must come before the solve, which draws its shuffle from this seed. The unsigned arithmetic
    // wraps at 32 bits: round 1 with island 0 gives 0x9e3779b1 ^ 0x9e3779b9 = 8.
    setRandSeed((round_ * 2654435761u) ^ (island * 40503u + 0x9e3779b9u));
    return IslandSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints, numConstraints,
                                    info, debugDrawer, dispatcher);
}

}  // namespace rubble::detail
