#include "engine/physics/ThreadedWorld.h"

#include <BulletDynamics/Dynamics/btSimulationIslandManagerMt.h>
#include <LinearMath/btThreads.h>

#include <new>

namespace rubble::detail {

namespace {

// Bullet's threaded islands, each solved alone: no island is packed with small ones into a batch.
class SeparateIslands : public btSimulationIslandManagerMt {
  public:
    SeparateIslands() {
        m_batchIslandMinBodyCount = 1;
        setMinimumSolverBatchSize(1);
    }
};

}  // namespace

ThreadedWorld::ThreadedWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase, SolverPool& solvers,
                             btCollisionConfiguration& config)
    : btDiscreteDynamicsWorldMt(&dispatcher, &broadphase, &solvers.bullet(), nullptr, &config),
      solvers_(solvers) {
    // The base made its own island manager, which it owns and frees as a btSimulationIslandManager.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(SeparateIslands), 16)) SeparateIslands;
}

void ThreadedWorld::solveConstraints(btContactSolverInfo& info) {
    solvers_.nextRound();
    btDiscreteDynamicsWorldMt::solveConstraints(info);
}

void ThreadedWorld::integrateTransforms(btScalar timeStep) {
    swept_.clear();
    plain_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        (body->getCcdSquareMotionThreshold() > 0 ? swept_ : plain_).push_back(body);
    }
    struct Integrate : btIParallelForBody {
        ThreadedWorld* world;
        btRigidBody** bodies;
        btScalar timeStep;
        void forLoop(int begin, int end) const override {
            world->integrateTransformsInternal(bodies + begin, end - begin, timeStep);
        }
    };
    if (!plain_.empty()) {
        Integrate each;
        each.world = this;
        each.bodies = plain_.data();
        each.timeStep = timeStep;
        btParallelFor(0, int(plain_.size()), 50, each);
    }
    // The sweeps see every other body where it ends this substep, whichever thread moved it.
    if (!swept_.empty()) integrateTransformsInternal(swept_.data(), int(swept_.size()), timeStep);
}

}  // namespace rubble::detail
