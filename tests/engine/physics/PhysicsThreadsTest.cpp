// Stepping on threads: the same wreck comes out the same on every run and on any number of threads, and
// the velocities a body is given before it has a body in the simulation reach it (and its copies).
#include <vector>

#include "engine/physics/PhysicsThreads.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace rubble::testing {
namespace {

// The thread count for the worlds made while it lives.
class ThreadCount {
  public:
    explicit ThreadCount(int threads) { physics_threads::setCount(threads); }
    ~ThreadCount() { physics_threads::setCount(0); }
    ThreadCount(const ThreadCount&) = delete;
    ThreadCount& operator=(const ThreadCount&) = delete;
};

struct Pose {
    Vec3 position;
    Quat rotation;
    bool operator==(const Pose&) const = default;
};

// A block of 8 x 4 x 6 cubes (enough awake for four threads) and an L-shaped piece of two boxes, wrecked by a
// heavy ball and a small fast ball that sweeps its path: many small islands in flight and a few large ones at
// rest, contacts coming and going on every step. Every pose after four seconds, then the contacts the fast
// ball saw.
struct Wreck {
    std::vector<Pose> poses;
    std::vector<std::string> contacts;
};

Wreck wreck(int threads) {
    ThreadCount count(threads);
    Engine e;
    PhysicsWorld& world = installPhysics(e);
    GameObject& g = e.createObject("ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>(Vec3(60, 1, 60));
    std::vector<GameObject*> pieces;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 4; ++y)
            for (int z = 0; z < 6; ++z) {
                GameObject& p = e.createObject("cube");
                p.transform().setPosition({float(x) * 1.01f, 0.5f + float(y), float(z) * 1.01f});
                p.addComponent<Rigidbody>();
                p.addComponent<BoxCollider>();
                pieces.push_back(&p);
            }
    GameObject& ell = e.createObject("ell");
    ell.transform().setPosition({9, 0.5f, 2});
    ell.addComponent<Rigidbody>().setMass(2);
    ell.addComponent<BoxCollider>(Vec3(3, 1, 1));
    GameObject& leg = e.createObject("leg", &ell);
    leg.transform().setLocalPosition({1, 1, 0});
    leg.addComponent<BoxCollider>();
    pieces.push_back(&ell);
    for (int i = 0; i < 30; ++i) e.frame(kStep);
    EXPECT_EQ(world.threads(), physics_threads::count());

    GameObject& heavy = e.createObject("heavy");
    heavy.transform().setPosition({-4, 1.5f, 2.5f});
    heavy.addComponent<Rigidbody>().setMass(40);
    heavy.addComponent<SphereCollider>(1.0f);
    heavy.getComponent<Rigidbody>()->setVelocity({25, 0, 0});
    GameObject& fast = e.createObject("fast");
    fast.transform().setPosition({2.5f, 2, -10});
    Rigidbody& shot = fast.addComponent<Rigidbody>();
    shot.setCollisionDetection(CollisionDetection::Continuous);
    shot.setVelocity({0, 0, 80});
    fast.addComponent<SphereCollider>(0.2f);
    ContactRecorder& seen = fast.addComponent<ContactRecorder>();
    pieces.push_back(&heavy);
    pieces.push_back(&fast);
    for (int i = 0; i < 200; ++i) e.frame(kStep);

    Wreck out;
    for (GameObject* p : pieces) out.poses.push_back({p->transform().position(), p->transform().rotation()});
    out.contacts = seen.others;
    float spread = 0;
    for (const Pose& p : out.poses) spread = std::max(spread, p.position.x);
    EXPECT_GT(spread, 10.0f) << "the block was not wrecked";
    return out;
}

TEST(PhysicsThreads, AWreckOnFourThreadsComesOutTheSameTwice) {
    const Wreck first = wreck(4);
    const Wreck second = wreck(4);
    EXPECT_TRUE(first.poses == second.poses);
    EXPECT_EQ(first.contacts, second.contacts);
    EXPECT_FALSE(first.contacts.empty());
}

// The contact list, the islands' solver order and the sweeps are put in an order of their own, so the
// count of threads changes the speed only.
TEST(PhysicsThreads, OneThreadAndFourGiveTheSameWreck) {
    if (physics_threads::available() < 4) GTEST_SKIP() << "Bullet here steps on one thread only";
    const Wreck one = wreck(1);
    const Wreck four = wreck(4);
    ASSERT_EQ(one.poses.size(), four.poses.size());
    for (std::size_t i = 0; i < one.poses.size(); ++i)
        EXPECT_TRUE(one.poses[i] == four.poses[i]) << "piece " << i;
    EXPECT_EQ(one.contacts, four.contacts);
}

TEST(PhysicsThreads, TheCountIsKeptWithinWhatThePoolRuns) {
    ThreadCount count(64);
    EXPECT_EQ(physics_threads::count(), std::min(64, physics_threads::available()));
    physics_threads::setCount(1);
    EXPECT_EQ(physics_threads::count(), 1);
}

// ---- the pending velocity -----------------------------------------------------------------------

using Pending = PhysicsFixture;

// A template's velocity, given before it ever had a body, reaches every copy; the copies' own pushes stay
// their own.
TEST_F(Pending, ATemplatesVelocityReachesItsCopies) {
    GameObject& original = ball({0, 5, 0});
    original.setActive(false);
    body(original).setUseGravity(false);
    body(original).setVelocity({3, 0, 0});
    body(original).setAngularVelocity({0, 1, 0});
    GameObject& copy = engine.instantiate(original, {0, 5, 0}, identityQuat());
    copy.setActive(true);
    GameObject& other = engine.instantiate(original, {5, 5, 0}, identityQuat());
    other.setActive(true);
    body(other).setVelocity({0, 0, -2});
    EXPECT_EQ(body(copy).velocity(), Vec3(3, 0, 0));
    steps(10);
    EXPECT_NEAR(pos(copy).x, 0.6f, 1e-4f);
    EXPECT_NEAR(body(copy).angularVelocity().y, 1, 0.05f);
    EXPECT_NEAR(pos(other).z, -0.4f, 1e-4f);
    EXPECT_EQ(body(original).velocity(), Vec3(3, 0, 0));
}

// A Rigidbody taken off its object (freed at the frame's end) reads its last velocities until the world's
// next flush lets its record go, and takes no push.
TEST_F(Pending, ARemovedBodyKeepsItsLastVelocityUntilItIsFreed) {
    GameObject& b = ball({0, 5, 0});
    body(b).setUseGravity(false);
    body(b).setVelocity({0, 0, 4});
    steps(2);
    Rigidbody& removed = body(b);
    b.removeComponent<Rigidbody>();
    EXPECT_EQ(removed.velocity(), Vec3(0, 0, 4));
    removed.setVelocity({1, 1, 1});  // a removed body takes nothing
    EXPECT_EQ(removed.velocity(), Vec3(0, 0, 4));
    EXPECT_EQ(world.objectCount(), 1u);  // its collider stays, as a static one
}

}  // namespace
}  // namespace rubble::testing
