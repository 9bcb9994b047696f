#pragma once
// Internal to engine/physics: Bullet's threaded world, stepping to the same result on any number of threads.
// Bullet's threaded world moves the bodies, finds their contacts and solves separate islands on its task
// scheduler's threads (PhysicsThreads.h). What it leaves to chance is put in order here: the contact list
// (OrderedDispatcher), the solver's shuffle (SolverPool), and the sweeps of fast bodies, which look at
// where the others are and so run after every other body has moved. Each island is solved on its own with
// its own effort (IslandSolver), never merged with others into a batch, and never split across threads:
// Bullet's parallel solver costs more than it saves on an island the size of a level.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorldMt.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/SolverPool.h"

namespace rubble::detail {

class ThreadedWorld : public btDiscreteDynamicsWorldMt {
  public:
    ThreadedWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase, SolverPool& solvers,
                  btCollisionConfiguration& config);

  protected:
    void solveConstraints(btContactSolverInfo& info) override;
    void integrateTransforms(btScalar timeStep) override;

  private:
    SolverPool& solvers_;
    std::vector<btRigidBody*> swept_, plain_;  // this substep's bodies with and without sweeping
};

}  // namespace rubble::detail
