#pragma once
// The Bullet solver settings under which tall stacks stand: a column of 30 cubes, a 20-layer tower of
// planks, a skyscraper of 14 floors. The benchmarks' bare worlds take the same settings, so that both sides
// do the same work.
//
// With Bullet's defaults (one 0.02 s step, 10 iterations, constraints solved in a fixed order) the weight of
// a tall column does not reach its base within a step: the column sinks and springs back, and the sway
// that this leaves walks it apart. Two substeps of 0.01 s halve the speed each step must take out, 20
// iterations carry the load down the column, and solving the constraints in a shuffled order (with
// two friction directions kept from step to step) stops the one-sided sway of a fixed order. An island
// whose impulses have settled stops iterating early, which saves most of the cost of the extra iterations
// once a wreck comes to rest.
//
// That effort is spent only where a stack needs it: each island's iterations follow its height
// (IslandSolver), and a fixed step takes two substeps only while an island at least kTallLayers high is
// awake; low heaps, a wreck's rubble and pieces in flight take one.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/IslandSolver.h"

namespace rubble::solver_settings {

inline constexpr int kSubsteps = 2;  // physics steps per fixed step of the game while a tall stack is awake
inline constexpr float kTallLayers = 6;  // an island this many pieces high is a tall stack
// Seconds a body rests before it may sleep: a level at rest sleeps within a second of loading, while a
// domino that a push only starts to tip is still awake when its fall speeds it up.
inline constexpr float kSleepAfter = 0.7f;
// A body that joins the world at rest (a level as it loads) need not wait kSleepAfter: in its first
// kSettleWindow steps, unless it moves, it is ready to sleep once it has stood still (below both speeds)
// for kSettleSteps steps in a row, and its island sleeps when all of it is. A piece placed in the air
// falls faster than kStillSpeed within a step; a piece that moves, or wakes later, keeps Bullet's timer.
inline constexpr float kStillSpeed = 0.1f;  // m/s
inline constexpr float kStillSpin = 0.2f;   // rad/s
inline constexpr int kSettleSteps = 4;
inline constexpr int kSettleWindow = 25;  // 0.5 s of 0.02 s steps
inline constexpr int kIterations = 20;
inline constexpr float kSettledResidual = 1e-2f;  // squared impulse change below which iterating stops
inline constexpr int kSolverMode =
    SOLVER_USE_WARMSTARTING | SOLVER_SIMD | SOLVER_RANDMIZE_ORDER | SOLVER_USE_2_FRICTION_DIRECTIONS |
    SOLVER_ENABLE_FRICTION_DIRECTION_CACHING | SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION;

inline void apply(btDynamicsWorld& world) {
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_numIterations = kIterations;
    info.m_solverMode = kSolverMode;
    info.m_leastSquaresResidualThreshold = kSettledResidual;
    // Bullet's own is two seconds; the setting is Bullet's, shared by every world in the program.
    gDeactivationTime = kSleepAfter;
}

// Substeps for the coming fixed step: two when the last step solved a tall island or bodies have joined
// since (`joined`: their heights are not known yet), else one.
// `Solver` is an IslandSolver, or a pool of them (one a thread) that answers for all.
template <class Solver>
int substepsFor(const Solver& solver, bool joined) {
    return joined || solver.tallestLayers() >= kTallLayers ? kSubsteps : 1;
}

// One fixed step of the game, `dt` seconds, in equal steps of the world (`substepsFor`); returns how many.
template <class Solver>
int step(btDynamicsWorld& world, Solver& solver, float dt, bool joined) {
    const int substeps = substepsFor(solver, joined);
    solver.startStep();
    world.stepSimulation(dt, substeps, dt / float(substeps));
    return substeps;
}

}  // namespace rubble::solver_settings
