// Step time of our physics world against a bare Bullet world with the same bodies: 600 pieces (1x3x1
// boxes stacked in towers, unit balls) settle, then heavy balls knock the towers down.
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchUtil.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolverSettings.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace rubble;

// Both runs advance by this step, one sample a step: 150 settling steps are 3 s of simulated time
// and 300 knock steps are 6 s.
constexpr float kDt = 0.02f;
constexpr int kSettleSteps = 150;
constexpr int kKnockSteps = 300;
constexpr int kRounds = 2;

enum class Kind { Box, Ball, Heavy };
// Both runs spawn from the same list of these, so their bodies start with equal positions and
// velocities in the same order. The position is the body's centre.
struct Piece {
    Kind kind;
    Vec3 position;
    Vec3 velocity;
};

// 100 towers of five upright boxes, 100 balls between them, and the heavy balls thrown later.
std::vector<Piece> field() {
    std::vector<Piece> out;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            // Ten towers 2.5 apart, centred on the origin: i = 0 gives -11.25 and i = 9 gives
            // 11.25.
            const float x = float(i) * 2.5f - 11.25f, z = float(j) * 2.5f - 11.25f;
            // Centres at 1.5, 4.5, 7.5, 10.5 and 13.5 put the lowest box on the ground at y = 0
            // and each next one exactly on the one below.
            for (int level = 0; level < 5; ++level)
                out.push_back({Kind::Box, {x, 1.5f + 3.0f * float(level), z}, {}});
            // Halfway between towers on both axes; the gap between boxes is 1.5, so a ball of
            // diameter 1 touches none of them.
            out.push_back({Kind::Ball, {x + 1.25f, 0.5f, z + 1.25f}, {}});
        }
    return out;
}
std::vector<Piece> heavyBalls() {
    std::vector<Piece> out;
    // Each ball's z equals that of one row of ten towers, so flying along +x it meets them in
    // turn. Its front starts at x = -19, 7.25 short of the first box face at -11.75.
    for (int k = 0; k < 10; ++k) out.push_back({Kind::Heavy, {-20, 3, float(k) * 2.5f - 11.25f}, {35, 0, 0}});
    return out;
}

std::vector<double> runOurs() {
    Engine engine;
    installPhysics(engine);
    GameObject& ground = engine.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    // Full edge lengths here, where Bullet's box takes halves; 1 thick and centred at -0.5, the
    // top lies at y = 0.
    ground.addComponent<BoxCollider>(Vec3(200, 1, 200));
    auto spawn = [&](const Piece& p) {
        GameObject& o = engine.createObject("piece");
        o.transform().setPosition(p.position);
        Rigidbody& rb = o.addComponent<Rigidbody>();
        if (p.kind == Kind::Box) {
            o.addComponent<BoxCollider>(Vec3(1, 3, 1));
        } else {
            o.addComponent<SphereCollider>(p.kind == Kind::Heavy ? 1.0f : 0.5f);
            if (p.kind == Kind::Heavy) {  // thrown like a weapon, and swept like one
                rb.setMass(50);
                rb.setCollisionDetection(CollisionDetection::Continuous);
            }
        }
        rb.setVelocity(p.velocity);
    };
    for (const Piece& p : field()) spawn(p);
    std::vector<double> samples;
    for (int i = 0; i < kSettleSteps + kKnockSteps; ++i) {
        // Spawning comes before the clock is read, so creating the heavy balls is not timed;
        // whatever the next frame does to take them in is.
        if (i == kSettleSteps)
            for (const Piece& p : heavyBalls()) spawn(p);
        const auto t0 = bench::Clock::now();
        engine.frame(kDt);
        samples.push_back(bench::elapsedMs(t0));
    }
    return samples;
}

// The same bodies in Bullet alone: the same solver and its settings, broadphase, shapes, friction, sweeps
// and damping.
std::vector<double> runBare() {
    // The world keeps pointers to these four objects, so they are declared before it and destroyed
    // after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    IslandSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    broadphase.m_deferedcollide = true;  // as our world sets it
    solver_settings::apply(world);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btBoxShape groundShape(btVector3(100, 0.5f, 100));
    btBoxShape boxShape(btVector3(0.5f, 1.5f, 0.5f));
    btSphereShape ballShape(0.5f);
    btSphereShape heavyShape(1.0f);
    // `sweepHalf`: half the body's thickness when its motion is swept, 0 when it is not.
    auto add = [&](btCollisionShape* shape, float mass, Vec3 p, Vec3 v, float sweepHalf) {
        btVector3 inertia(0, 0, 0);
        // Zero mass makes a body static in Bullet, and its inertia stays zero.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        // Without a motion state, the body takes its starting place from the info's start
        // transform, set next.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        info.m_friction = 0.6f;
        auto body = std::make_unique<btRigidBody>(info);
        if (mass > 0) {
            body->setDamping(0, 0.05f);
            if (sweepHalf > 0) {
                // Bullet sweeps a body only in a step that moves it farther than this threshold. A
                // heavy ball gets 1, with a swept sphere of radius 0.8 inside its own radius of 1.
                body->setCcdMotionThreshold(sweepHalf);
                body->setCcdSweptSphereRadius(sweepHalf * 0.8f);
            }
            body->setLinearVelocity(btVector3(v.x, v.y, v.z));
        }
        // The world gives the body its gravity here but does not own it; `bodies` does.
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    };
    add(&groundShape, 0, {0, -0.5f, 0}, {}, 0);
    auto spawn = [&](const Piece& p) {
        if (p.kind == Kind::Box) add(&boxShape, 1, p.position, p.velocity, 0);
        if (p.kind == Kind::Ball) add(&ballShape, 1, p.position, p.velocity, 0);
        if (p.kind == Kind::Heavy) add(&heavyShape, 50, p.position, p.velocity, 1.0f);
    };
    for (const Piece& p : field()) spawn(p);
    std::vector<double> samples;
    for (int i = 0; i < kSettleSteps + kKnockSteps; ++i) {
        // True for the two steps that follow new bodies: 0 (ground and pieces) and 150 (heavy
        // balls).
        const bool joined = i == 0 || i == kSettleSteps;
        if (i == kSettleSteps)
            for (const Piece& p : heavyBalls()) spawn(p);
        const auto t0 = bench::Clock::now();
        solver_settings::step(world, solver, kDt, joined);
        samples.push_back(bench::elapsedMs(t0));
    }
    // `bodies` is destroyed before `world`, whose destructor would otherwise walk pointers to
    // freed bodies.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    return samples;
}

}  // namespace

int main() {
    std::vector<double> ours, bare;
    // Each round runs both sides from scratch, one after the other, so a slow drift of the machine
    // falls on both.
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<double> b = runBare();
        const std::vector<double> o = runOurs();
        bare.insert(bare.end(), b.begin(), b.end());
        ours.insert(ours.end(), o.begin(), o.end());
    }
    // Taken over all 900 samples of a side, 600 of them from the knock phase, so that phase weighs
    // more.
    const double oursMs = bench::median(ours), bareMs = bench::median(bare);
    // Medians of the two phases, to see where the time goes.
    auto phase = [](const std::vector<double>& all, bool knock) {
        std::vector<double> part;
        // Rounds are joined end to end, 450 samples each, so the remainder is the step within its
        // round: k = 149 is settling, 150 is knocking, 450 is settling again.
        for (std::size_t k = 0; k < all.size(); ++k)
            if ((int(k % (kSettleSteps + kKnockSteps)) >= kSettleSteps) == knock) part.push_back(all[k]);
        return bench::median(part);
    };
    std::printf(
        "pieces=600 steps=%d rounds=%d settle_ms=%.3f/%.3f knock_ms=%.3f/%.3f p90_ms=%.3f/%.3f (ours/bare)\n",
        kSettleSteps + kKnockSteps, kRounds, phase(ours, false), phase(bare, false), phase(ours, true),
        phase(bare, true), bench::percentile(ours, 0.9), bench::percentile(bare, 0.9));
    // A ratio above 1 means our world takes longer than bare Bullet.
    std::printf("step_ms=%.3f bare_ms=%.3f ratio=%.3f\n", oursMs, bareMs, oursMs / bareMs);
    return 0;
}
