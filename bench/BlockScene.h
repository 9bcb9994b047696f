#pragma once
// The block scene that the physics peers are measured on: a solid block of 1x1x1 cubes (mass 1, friction
// 0.6) five high on a ground, settling for kBlockSettleSteps steps of 0.02 s, then every cube pushed by
// 10 N s away from the block's foot for kBlockWreckSteps steps. In our engine, in a bare Bullet world (with
// the game's solver settings or Bullet's defaults); the Godot peer builds it in bench/peers/godot/Block.gd.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/BenchUtil.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/IslandSolver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolverSettings.h"

namespace rubble::bench {

inline constexpr float kBlockDt = 0.02f;
inline constexpr int kBlockSettleSteps = 150, kBlockWreckSteps = 250;
inline constexpr int kBlockHigh = 5;
inline constexpr float kBlockPush = 10;  // N s

// Cube centres: 12 x 10 columns for 600 cubes, 24 x 20 for 2400.
inline std::vector<Vec3> blockCubes(int count) {
    const int columns = count / kBlockHigh;
    const int nx = count <= 600 ? 12 : 24;
    const int nz = columns / nx;
    std::vector<Vec3> out;
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z)
            for (int y = 0; y < kBlockHigh; ++y)
                out.push_back(
                    {float(x) - float(nx - 1) * 0.5f, float(y) + 0.5f, float(z) - float(nz - 1) * 0.5f});
    return out;
}

// The push a cube gets: away from the block's foot, the ground's centre.
inline Vec3 blockPush(Vec3 centre) {
    return glm::normalize(centre) * kBlockPush;
}

// Milliseconds of each step, settling then wrecked.
struct BlockTimes {
    std::vector<double> settle, wreck;
};

inline BlockTimes runBlockOurs(int count) {
    Engine engine;
    installPhysics(engine);
    GameObject& ground = engine.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>(Vec3(200, 1, 200));
    std::vector<Rigidbody*> bodies;
    for (Vec3 c : blockCubes(count)) {
        GameObject& o = engine.createObject("cube");
        o.transform().setPosition(c);
        o.addComponent<BoxCollider>(Vec3(1));
        bodies.push_back(&o.addComponent<Rigidbody>());
    }
    BlockTimes t;
    for (int i = 0; i < kBlockSettleSteps + kBlockWreckSteps; ++i) {
        if (i == kBlockSettleSteps)
            for (Rigidbody* rb : bodies)
                rb->addForce(blockPush(rb->transform().position()), ForceMode::Impulse);
        const auto t0 = Clock::now();
        engine.frame(kBlockDt);
        (i < kBlockSettleSteps ? t.settle : t.wreck).push_back(elapsedMs(t0));
    }
    return t;
}

// The same cubes in Bullet alone: with the game's solver and settings (`gameSettings`), or with Bullet's
// own solver at its defaults, one step a step; `steps` of them.
inline BlockTimes runBlockBare(int count, bool gameSettings,
                               int steps = kBlockSettleSteps + kBlockWreckSteps) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    IslandSolver island;
    btSequentialImpulseConstraintSolver plain;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, gameSettings ? &island : &plain, &config);
    // Bullet's own time to sleep for its defaults (the game's settings shorten it for the whole program).
    const btScalar sleepAfter = gDeactivationTime;
    if (!gameSettings) gDeactivationTime = 2;
    world.setGravity(btVector3(0, -9.81f, 0));
    if (gameSettings) {
        broadphase.m_deferedcollide = true;  // as our world sets it
        solver_settings::apply(world);
    }
    btBoxShape groundShape(btVector3(100, 0.5f, 100));
    btBoxShape cubeShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto add = [&](btCollisionShape* shape, float mass, Vec3 p) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        info.m_friction = 0.6f;
        auto body = std::make_unique<btRigidBody>(info);
        if (mass > 0 && gameSettings) body->setDamping(0, 0.05f);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    };
    add(&groundShape, 0, {0, -0.5f, 0});
    for (Vec3 c : blockCubes(count)) add(&cubeShape, 1, c);
    BlockTimes t;
    for (int i = 0; i < steps; ++i) {
        if (i == kBlockSettleSteps)
            for (std::size_t k = 1; k < bodies.size(); ++k) {
                const btVector3& o = bodies[k]->getWorldTransform().getOrigin();
                const Vec3 push = blockPush({o.x(), o.y(), o.z()});
                bodies[k]->applyCentralImpulse(btVector3(push.x, push.y, push.z));
                bodies[k]->activate(true);
            }
        const auto t0 = Clock::now();
        if (gameSettings)
            solver_settings::step(world, island, kBlockDt, i == 0);
        else
            world.stepSimulation(kBlockDt, 1, kBlockDt);
        (i < kBlockSettleSteps ? t.settle : t.wreck).push_back(elapsedMs(t0));
    }
    for (auto& b : bodies) world.removeRigidBody(b.get());
    gDeactivationTime = sleepAfter;
    return t;
}

}  // namespace rubble::bench
