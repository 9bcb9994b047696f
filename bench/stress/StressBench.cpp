// The heaviest scene a player can make, played headless: a 600-piece level on a shaking ground, 75 remote
// bombs laid and set off, 75 bouncing balls and fire spreading through the level, for 20 s of game time
// with a fixed seed. Measures one frame (game logic and physics steps) and peak memory, and steps a bare
// Bullet world through the same bodies, launched at the same steps, on the same shaking ground among the
// same still boxes, taken out of play or frozen at the steps where game logic did that to ours. The bare
// world steps right after each of our frames, so both are timed on the machine in the same state. The
// 99th percentiles compare frame with frame: the bare one is its steps for the steps our frame made.
#include <btBulletDynamicsCommon.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "bench/StressScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolverSettings.h"
#include "engine/physics/SphereCollider.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/PlayScene/Weapons/SeismicVibration.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSeconds = 20.0;
constexpr int kFires = kStressFires;
constexpr int kDetonateFrame = 360;  // six seconds in

// A body as the bare world gets it, and the physics step at which it enters.
struct Spawn {
    std::size_t step;
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    Vec3 size;  // box size, or (diameter, 0, 0) for a ball
    bool ball;
    float mass;
    bool continuous;  // swept against tunnelling, as the game's weapons are
};

// What game logic did to a body at a step: took it out of play, or froze it in place (an armed bomb).
struct Change {
    std::size_t step;
    std::size_t body;  // index into the spawns
    bool removed;      // else frozen
};

std::optional<Spawn> spawnOf(GameObject& o, std::size_t step) {
    auto* body = o.getComponent<Rigidbody>();
    if (!body || body->isKinematic()) return std::nullopt;
    Spawn s{step,
            o.transform().position(),
            o.transform().rotation(),
            body->velocity(),
            {1, 1, 1},
            false,
            body->mass(),
            body->collisionDetection() == CollisionDetection::Continuous};
    if (auto* sphere = o.getComponent<SphereCollider>()) {
        s.ball = true;
        s.size = Vec3(2 * sphere->radius() * o.transform().lossyScale().x);
    } else if (auto* box = o.getComponent<BoxCollider>()) {
        s.size = box->size() * o.transform().lossyScale();
    }
    return s;
}

// A box that never moves: the land around the arena, the cleaner's volume.
struct StaticBox {
    Vec3 centre;
    Quat rotation;
    Vec3 size;
};

// Every still box collider of the scene but the shaken ground.
std::vector<StaticBox> staticBoxesOf(Engine& engine, const GameObject* ground) {
    std::vector<StaticBox> out;
    for (BoxCollider* c : engine.findObjectsOfType<BoxCollider>()) {
        if (c->attachedRigidbody() || &c->gameObject() == ground || !c->enabled()) continue;
        const Transform& t = c->transform();
        out.push_back({t.transformPoint(c->center()), t.rotation(), c->size() * glm::abs(t.lossyScale())});
    }
    return out;
}

// The same bodies in a world of Bullet alone, with our solver settings, the ground jumping as the quake
// moved ours, among the same still boxes. It steps right after each of our frames through the steps that
// frame made, so that both worlds are timed on the machine as it is at that moment.
class BareWorld {
  public:
    explicit BareWorld(const std::vector<StaticBox>& statics) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        broadphase_.m_deferedcollide = true;  // as our world sets it
        solver_settings::apply(world_);
        ground_ = &add(new btBoxShape(btVector3(40, 0.5f, 40)), 0,
                       btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}), {});
        ground_->setCollisionFlags(ground_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        ground_->setActivationState(DISABLE_DEACTIVATION);
        for (const StaticBox& b : statics)
            add(new btBoxShape(btVector3(b.size.x / 2, b.size.y / 2, b.size.z / 2)), 0,
                btTransform(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                            btVector3(b.centre.x, b.centre.y, b.centre.z)),
                {});
    }
    ~BareWorld() {
        for (auto& b : bodies_)
            if (b->isInWorld()) world_.removeRigidBody(b.get());
    }

    // Step `i`: what entered play and what game logic changed up to it, then one step on the ground's pose.
    void step(std::size_t i, const std::vector<Spawn>& spawns, const std::vector<Change>& changes,
              Vec3 groundPosition) {
        auto t0 = Clock::now();
        for (; nextSpawn_ < spawns.size() && spawns[nextSpawn_].step <= i; ++nextSpawn_)
            spawn(spawns[nextSpawn_]);
        for (; nextChange_ < changes.size() && changes[nextChange_].step <= i; ++nextChange_) {
            const Change& c = changes[nextChange_];
            if (c.body >= bySpawn_.size()) continue;
            btRigidBody* b = bySpawn_[c.body];
            if (c.removed) {
                world_.removeRigidBody(b);
            } else {
                b->setLinearFactor(btVector3(0, 0, 0));
                b->setAngularFactor(btVector3(0, 0, 0));
                b->setLinearVelocity(btVector3(0, 0, 0));
                b->setAngularVelocity(btVector3(0, 0, 0));
            }
        }
        const Vec3 g = groundPosition;
        const btVector3 to(g.x, g.y - 0.5f, g.z);
        ground_->getMotionState()->setWorldTransform(btTransform(btQuaternion::getIdentity(), to));
        // The quake's jumps are teleports in ours, passed on as at most this push: the same here.
        btTransform from = ground_->getInterpolationWorldTransform();
        const btVector3 jump = to - from.getOrigin();
        const Vec3 push = PhysicsWorld::teleportPush({jump.x(), jump.y(), jump.z()}, Time::kFixedDeltaTime);
        from.setOrigin(to - btVector3(push.x, push.y, push.z));
        ground_->setInterpolationWorldTransform(from);
        solver_settings::step(world_, solver_, Time::kFixedDeltaTime, joined_);
        joined_ = false;
        stepMs_.push_back(elapsedMs(t0));
    }
    const std::vector<double>& stepMs() const { return stepMs_; }

  private:
    btRigidBody& add(btCollisionShape* shape, float mass, const btTransform& t, Vec3 v) {
        shapes_.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        states_.push_back(std::make_unique<btDefaultMotionState>(t));
        bodies_.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, states_.back().get(), shape, inertia)));
        btRigidBody& b = *bodies_.back();
        b.setLinearVelocity(btVector3(v.x, v.y, v.z));
        world_.addRigidBody(&b);
        joined_ = true;
        return b;
    }

    void spawn(const Spawn& s) {
        btCollisionShape* shape = s.ball
                                      ? static_cast<btCollisionShape*>(new btSphereShape(s.size.x / 2))
                                      : new btBoxShape(btVector3(s.size.x / 2, s.size.y / 2, s.size.z / 2));
        btRigidBody& b = add(shape, s.mass,
                             btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                                         btVector3(s.position.x, s.position.y, s.position.z)),
                             s.velocity);
        // The same sweep against tunnelling that our world gives continuous bodies.
        if (s.continuous) {
            const float minHalf = s.ball ? s.size.x / 2 : std::min({s.size.x, s.size.y, s.size.z}) / 2;
            b.setCcdMotionThreshold(minHalf);
            b.setCcdSweptSphereRadius(minHalf * 0.8f);
        }
        bySpawn_.push_back(&b);
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    IslandSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    bool joined_ = true;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btDefaultMotionState>> states_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    btRigidBody* ground_ = nullptr;
    std::vector<btRigidBody*> bySpawn_;
    std::size_t nextSpawn_ = 0, nextChange_ = 0;
    std::vector<double> stepMs_;
};

}  // namespace

int main() {
    auto folder = std::filesystem::temp_directory_path() / ("rubble-stress-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<double> frames;
    std::vector<Spawn> spawns;
    std::vector<Change> changes;
    std::vector<Vec3> groundPath;
    std::vector<StaticBox> statics;
    std::vector<double> bare;        // the bare world's step times
    std::vector<double> bareFrames;  // the same summed frame by frame of ours, for the percentiles
    std::size_t burning = 0, burnt = 0, piecesLeft = 0;
    {
        Engine engine;
        if (!openStressScene(engine, folder, kFrame)) return 1;

        auto* quake = engine.findObjectOfType<SeismicVibration>();
        if (quake && quake->buttonDeclencher && !std::getenv("RUBBLE_STRESS_NO_QUAKE")) {
            if (quake->IntensitySlider) quake->IntensitySlider->setValue(1);
            quake->buttonDeclencher->setIsOn(true);
        }
        GameObject* ground = quake ? quake->objectToVibrate.get() : nullptr;
        statics = staticBoxesOf(engine, ground);
        BareWorld bareWorld(statics);
        std::size_t bareSteps = 0;

        Random& rnd = engine.random();
        // Every body we hand to the bare world, watched for what game logic does to it.
        struct Watched {
            ObjectRef object;
            bool frozen = false, removed = false;
        };
        std::vector<Watched> watched;
        auto track = [&](GameObject& o, std::size_t step) {
            if (auto s = spawnOf(o, step)) {
                spawns.push_back(*s);
                watched.push_back({o.ref()});
            }
        };
        auto pieces = engine.findGameObjectsWithTag("element");
        for (GameObject* p : pieces) track(*p, 0);
        for (int i = 0; i < kFires; ++i)
            if (auto* e =
                    pieces[std::size_t(rnd.range(0, int(pieces.size())))]->getComponent<ElementScript>())
                e->Ignite(true);

        StressLaunches launches(engine, kDetonateFrame);
        auto launched = [&](GameObject& o) { track(o, groundPath.size()); };

        const char* seconds = std::getenv("RUBBLE_STRESS_SECONDS");  // shorter runs for profiling
        const int total = int((seconds ? std::atof(seconds) : kSeconds) / kFrame + 0.5);
        double lastFixed = engine.time().fixedTime;
        // With RUBBLE_STRESS_PROFILE_FROM=F under `valgrind --tool=callgrind --instr-atstart=no`, only our
        // frames from F on are counted, not the bare world's steps.
        const char* profileEnv = std::getenv("RUBBLE_STRESS_PROFILE_FROM");
        const int profileFrom = profileEnv ? std::atoi(profileEnv) : -1;
        for (int f = 0; f < total; ++f) {
            // For the first five seconds a bomb and a bouncing ball every four frames each; six seconds in,
            // every bomb goes off.
            launches.frame(f, launched);

            if (f == profileFrom) CALLGRIND_START_INSTRUMENTATION;
            auto t0 = Clock::now();
            engine.frame(kFrame);
            frames.push_back(elapsedMs(t0));
            if (std::getenv("RUBBLE_STRESS_TRACE") && frames.back() > 6)
                std::fprintf(stderr, "slow frame %d (%.2f s): %.2f ms\n", f, f * kFrame, frames.back());
            for (double t = lastFixed + Time::kFixedDeltaTime; t <= engine.time().fixedTime + 1e-9;
                 t += Time::kFixedDeltaTime)
                groundPath.push_back(ground ? ground->transform().position() : Vec3(0, 0, 0));
            lastFixed = engine.time().fixedTime;
            for (std::size_t i = 0; i < watched.size(); ++i) {  // outside the timing
                Watched& w = watched[i];
                if (w.removed) continue;
                GameObject* o = w.object.get();
                if (!o || !o->activeInHierarchy()) {
                    w.removed = true;
                    changes.push_back({groundPath.size(), i, true});
                } else if (!w.frozen) {
                    auto* body = o->getComponent<Rigidbody>();
                    if (body && (body->constraints() & FreezeAll) == FreezeAll) {
                        w.frozen = true;
                        changes.push_back({groundPath.size(), i, false});
                    }
                }
            }
            // The bare world catches up: the steps this frame made, what entered play before them, and what
            // game logic changed before this frame.
            if (f >= profileFrom && profileFrom >= 0) CALLGRIND_TOGGLE_COLLECT;
            double bareFrame = 0;  // the bare world's time for the steps this frame made
            for (; bareSteps < groundPath.size(); ++bareSteps) {
                bareWorld.step(bareSteps, spawns, changes, groundPath[bareSteps]);
                bareFrame += bareWorld.stepMs().back();
            }
            bareFrames.push_back(bareFrame);
            if (f >= profileFrom && profileFrom >= 0) CALLGRIND_TOGGLE_COLLECT;
        }
        bare = bareWorld.stepMs();
        for (GameObject* o : engine.findGameObjectsWithTag("element")) {
            ++piecesLeft;
            if (auto* e = o->getComponent<ElementScript>()) {
                burning += e->isBurning && !e->finishedBurning;
                burnt += e->finishedBurning;
            }
        }
    }
    const double rss = peakRssMb();  // both worlds
    std::filesystem::remove_all(folder);

    const double frameMs = median(frames), p99 = percentile(frames, 0.99), bareMs = median(bare);
    std::printf(
        "bodies=%zu still_boxes=%zu frames=%zu steps=%zu pieces_left=%zu burning=%zu burnt=%zu "
        "p90_ms=%.3f bare_p90_ms=%.3f max_ms=%.3f bare_max_ms=%.3f\n",
        spawns.size(), statics.size(), frames.size(), bare.size(), piecesLeft, burning, burnt,
        percentile(frames, 0.9), percentile(bareFrames, 0.9), percentile(frames, 1.0),
        percentile(bareFrames, 1.0));
    const double bareP99 = percentile(bareFrames, 0.99);
    std::printf(
        "frame_ms=%.3f p99_ms=%.3f bare_ms=%.3f ratio=%.3f rss_mb=%.1f bare_p99_ms=%.3f p99_ratio=%.3f\n",
        frameMs, p99, bareMs, frameMs / bareMs, rss, bareP99, p99 / bareP99);
    return 0;
}
