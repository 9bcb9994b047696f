// Resting, contacts, kinematic and moved static colliders, queries, freezes, gravity, drag, forces,
// activation, scaling and determinism of the physics world.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace rubble::testing {
namespace {

using Physics = PhysicsFixture;

// ---- resting ------------------------------------------------------------------------------------

TEST_F(Physics, ShapesDroppedOnTheGroundRestAtTheirHeight) {
    struct Case {
        const char* name;
        float expectedY;
    };
    ground();
    GameObject& cube = box({0, 3, 0});
    GameObject& bigCube = box({4, 3, 0});
    // The scale applies to the collider too: a unit box scaled by 2 has a half-height of 1, which
    // is where its centre should rest.
    bigCube.transform().setLocalScale({2, 2, 2});
    GameObject& tall = box({8, 4, 0}, {1, 3, 1});
    GameObject& sphere = ball({-4, 3, 0});
    GameObject& capsule = engine.createObject("capsule");
    capsule.transform().setPosition({-8, 3, 0});
    capsule.addComponent<Rigidbody>();
    // The height of 2 includes the round caps, so the centre rests at 2 / 2 = 1. The last argument
    // picks the axis the capsule lies along, here y.
    capsule.addComponent<CapsuleCollider>(0.5f, 2.0f, 1);
    body(capsule).setConstraints(FreezeRotation);  // keep it standing
    // Four seconds. The fall from 3 to 0.5 takes about 0.7 of a second, and the rest is for
    // settling and for the cube to fall asleep.
    steps(200);
    const std::vector<std::pair<GameObject*, Case>> cases = {
        {&cube, {"unit box", 0.5f}}, {&bigCube, {"scaled box", 1.0f}}, {&tall, {"1x3x1 box", 1.5f}},
        {&sphere, {"sphere", 0.5f}}, {&capsule, {"capsule", 1.0f}},
    };
    for (auto& [object, c] : cases) {
        EXPECT_NEAR(pos(*object).y, c.expectedY, 0.02f) << c.name;
        EXPECT_LT(glm::length(body(*object).velocity()), 0.05f) << c.name;
    }
    EXPECT_TRUE(body(cube).isSleeping());
}

// ---- contact events -----------------------------------------------------------------------------

TEST_F(Physics, ContactBeginFiresOncePerTouchOnBothSidesAndAgainAfterASeparation) {
    GameObject& g = ground();
    GameObject& b = box({0, 2, 0});
    auto& groundLog = g.addComponent<ContactRecorder>();
    auto& boxLog = b.addComponent<ContactRecorder>();
    steps(100);  // falls, touches, settles: one event each
    // ASSERT rather than EXPECT, because contacts[0] is read below and would be out of range if no
    // event had come. Comparing the whole list also catches a second event while the box settles.
    ASSERT_EQ(boxLog.others, std::vector<std::string>{"ground"});
    ASSERT_EQ(groundLog.others, std::vector<std::string>{"box"});
    EXPECT_NEAR(boxLog.contacts[0].normal.y, 1, 1e-3);  // from the ground towards the box
    EXPECT_NEAR(groundLog.contacts[0].normal.y, -1, 1e-3);
    EXPECT_NEAR(boxLog.contacts[0].point.y, 0, 0.05);

    // The box's lower face goes to 1.5, well clear of the ground, so the old contact has to end
    // before the new one can count as a begin.
    b.transform().setPosition({0, 2, 0});  // lifted: separates, falls and touches again
    steps(100);
    EXPECT_EQ(boxLog.others, (std::vector<std::string>{"ground", "ground"}));
    EXPECT_EQ(groundLog.others, (std::vector<std::string>{"box", "box"}));
}

// Deactivates both itself and what it hits, as projectiles do.
class Vanisher : public Component {
    RUBBLE_COMPONENT(Vanisher)
  public:
    int hits = 0;

  protected:
    void OnCollisionEnter(const Collision& c) override {
        ++hits;
        if (c.other) c.other->setActive(false);
        gameObject().setActive(false);
    }
};

TEST_F(Physics, AHandlerMayDeactivateBothObjectsDuringDelivery) {
    ground();
    std::vector<GameObject*> pieces;
    // Pieces 0.8 wide placed 0.9 apart leave gaps of 0.1, so they do not touch each other.
    for (int i = 0; i < 3; ++i) pieces.push_back(&box({float(i) * 0.9f, 0.5f, 0}, {0.8f, 1, 1}));
    steps(5);
    GameObject& bomb = ball({0.9f, 1.6f, 0}, 0.5f, "bomb");  // lands on three pieces at once
    auto& v = bomb.addComponent<Vanisher>();
    body(bomb).setVelocity({0, -5, 0});
    steps(20);
    // The first hit switches the bomb off, and from then on it must receive no further begin
    // events. One hit therefore means exactly one piece gone, whichever piece it was.
    EXPECT_EQ(v.hits, 1);
    EXPECT_FALSE(bomb.activeSelf());
    int gone = 0;
    for (GameObject* p : pieces) gone += p->activeSelf() ? 0 : 1;
    EXPECT_EQ(gone, 1);
    steps(20);  // the world goes on without them
    // Five objects were made: the ground, three pieces and the bomb. The bomb and one piece are
    // inactive and no longer counted, which leaves three.
    EXPECT_EQ(world.objectCount(), 3u);
}

// ---- kinematic bodies and moved static colliders --------------------------------------------------

TEST_F(Physics, AKinematicBodyMovedSidewaysPushesARestingBox) {
    ground();
    GameObject& b = box({0, 0.5f, 0});
    GameObject& pusher = box({-3, 0.5f, 0}, {1, 1, 1}, "pusher");
    body(pusher).setKinematic(true);
    steps(150);
    // The box has to be asleep before the push starts, so that the test also shows that an
    // approaching kinematic body wakes it.
    ASSERT_TRUE(body(b).isSleeping());
    for (int i = 0; i < 100; ++i) {
        // The target is worked out from the position reached so far, so each call needs its own
        // step. Over 100 rounds the pusher travels 100 * 0.04 = 4, from -3 to 1.
        body(pusher).movePosition(pos(pusher) + Vec3(0.04f, 0, 0));  // 2 m/s
        steps(1);
    }
    EXPECT_NEAR(pos(pusher).x, 1, 1e-4);  // kinematic: goes exactly where it is told
    // The pusher ends with its right face at 1.5, so a box of half-width 0.5 must have its centre
    // near 2 or beyond. The bound of 1.8 leaves some room for overlap.
    EXPECT_GT(pos(b).x, 1.8f);            // pushed ahead of it
    EXPECT_NEAR(pos(b).y, 0.5f, 0.05f);
}

TEST_F(Physics, ABoxRestsOnAKinematicPlatformAndRidesWithItWhenItRises) {
    GameObject& platform = box({0, 0, 0}, {6, 1, 6}, "platform");
    body(platform).setKinematic(true);
    GameObject& b = box({0, 2, 0});
    steps(150);
    // The platform's top is at 0.5 and the box's half-height is 0.5, which gives 1.0.
    EXPECT_NEAR(pos(b).y, 1.0f, 0.02f);
    ASSERT_TRUE(body(b).isSleeping());
    for (int i = 0; i < 50; ++i) {
        body(platform).movePosition(pos(platform) + Vec3(0, 0.02f, 0));
        steps(1);
    }
    // The platform rose by 50 * 0.02 = 1, so the box should now be at 2. A box left asleep would
    // still be near 1, with the platform moved into it.
    EXPECT_NEAR(pos(b).y, 2.0f, 0.05f);
}

TEST_F(Physics, AStaticColliderMovedByCodeCarriesWhatRestsOnIt) {
    struct Case {
        const char* name;
        Vec3 perStep;
    };
    const Case cases[] = {
        {"sideways", {0.02f, 0, 0}}, {"upwards", {0, 0.01f, 0}}, {"diagonal", {0.01f, 0, 0.01f}}};
    for (const Case& c : cases) {
        // A separate engine for each case, so that each one starts from the same untouched state
        // and no platform from an earlier case is in the way.
        Engine e;
        installPhysics(e);
        GameObject& platform = e.createObject("platform");
        platform.transform().setPosition({0, -0.5f, 0});
        platform.addComponent<BoxCollider>(Vec3(6, 1, 6));
        GameObject& b = e.createObject("box");
        b.transform().setPosition({0, 0.5f, 0});
        b.addComponent<Rigidbody>();
        b.addComponent<BoxCollider>();
        for (int i = 0; i < 150; ++i) e.frame(kStep);
        // The move that follows goes through the transform of an object without a Rigidbody. The
        // sleeping box has to notice it all the same.
        ASSERT_TRUE(b.getComponent<Rigidbody>()->isSleeping()) << c.name;
        const Vec3 start = b.transform().position();
        for (int i = 0; i < 60; ++i) {
            platform.transform().translate(c.perStep);
            e.frame(kStep);
        }
        const Vec3 moved = b.transform().position() - start;
        // Compares the whole displacement, not just its length along the move. Sideways the
        // platform goes 60 * 0.02 = 1.2, and the box may lag or slip by 0.15 at most.
        EXPECT_NEAR(glm::length(moved - c.perStep * 60.0f), 0, 0.15f) << c.name;
    }
}

TEST_F(Physics, AShakenGroundJumpingAroundItsRestPositionMovesThePieces) {
    GameObject& g = ground({0, -0.5f, 0}, {10, 1, 10});
    GameObject& b = box({0, 1.5f, 0}, {1, 3, 1});
    steps(150);
    const Vec3 start = pos(b);
    const Vec3 rest = pos(g);
    for (int i = 0; i < 100; ++i) {
        // The three draws are separate statements because the order in which arguments of one call
        // are evaluated is unspecified. This way each axis gets the same number of the random
        // sequence with any compiler.
        const float rx = engine.random().range(-0.35f, 0.35f);
        const float ry = engine.random().range(-0.75f, 0.75f);
        const float rz = engine.random().range(-0.35f, 0.35f);
        // Each offset is added to the rest position, not to the previous one, so the ground never
        // drifts away. Halving keeps it within 0.175 sideways and 0.375 up or down.
        g.transform().setPosition(rest + Vec3(rx, ry, rz) * 0.5f);
        steps(1);
    }
    // The ground goes back to its start before the comparison, so what is measured is the piece's
    // own displacement after two seconds of settling.
    g.transform().setPosition(rest);
    steps(100);
    EXPECT_GT(glm::length(pos(b) - start), 0.05f);
    EXPECT_GT(pos(b).y, 0.3f);  // still on the ground, not fallen through
}

// A jump of 0.6 in one step would be a push of 30 units/s; marked as a teleport it pushes at the cap, and
// a slow move marked so still carries what rests on it in full.
TEST_F(Physics, AGroundMoveMarkedAsATeleportPushesNoFasterThanTheCap) {
    struct Case {
        const char* name;
        bool teleport;
        Vec3 move;
        float minSpeed, maxSpeed;  // of the box along the move, right after it
    };
    const float lift = PhysicsWorld::kTeleportLiftSpeed;
    const Case cases[] = {
        {"jump", false, {0, 0.6f, 0}, 20, 1e9f},
        {"teleported jump", true, {0, 0.6f, 0}, lift / 2, lift + 0.5f},
        {"teleported slow move", true, {0, 0.01f, 0}, 0.2f, 0.8f},  // 0.5 units/s, its own speed
    };
    for (const Case& c : cases) {
        Engine e;
        PhysicsWorld& w = installPhysics(e);
        GameObject& g = e.createObject("ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>(Vec3(10, 1, 10)).setFriction(1);
        GameObject& b = e.createObject("box");
        b.transform().setPosition({0, 0.5f, 0});
        b.addComponent<Rigidbody>();
        b.addComponent<BoxCollider>().setFriction(1);
        for (int i = 0; i < 150; ++i) e.frame(kStep);
        g.transform().translate(c.move);
        if (c.teleport) w.teleport(g);
        e.frame(kStep);
        const float speed = glm::dot(b.getComponent<Rigidbody>()->velocity(), glm::normalize(c.move));
        EXPECT_GE(speed, c.minSpeed) << c.name;
        EXPECT_LE(speed, c.maxSpeed) << c.name;
    }
}

// A jittering ground's up-kicks add up, so they are capped harder than its sideways pushes; a drop is capped
// as a sideways move is.
TEST_F(Physics, ATeleportPushesUpwardsLessThanSideways) {
    const float dt = kStep;
    const Vec3 sideways = PhysicsWorld::teleportPush({0.6f, 0, 0.8f}, dt);
    EXPECT_NEAR(glm::length(sideways), PhysicsWorld::kTeleportPushSpeed * dt, 1e-5f);
    EXPECT_NEAR(sideways.x / sideways.z, 0.75f, 1e-5f);  // along the jump
    EXPECT_NEAR(PhysicsWorld::teleportPush({0, 0.6f, 0}, dt).y, PhysicsWorld::kTeleportLiftSpeed * dt, 1e-6f);
    EXPECT_NEAR(PhysicsWorld::teleportPush({0, -0.6f, 0}, dt).y, -PhysicsWorld::kTeleportPushSpeed * dt,
                1e-6f);
    EXPECT_EQ(PhysicsWorld::teleportPush({0.01f, 0.01f, 0}, dt), Vec3(0.01f, 0.01f, 0));  // small moves whole
}

TEST_F(Physics, ASlowlyTiltingPlatformLetsABoxSlideOff) {
    GameObject& platform = ground({0, -0.5f, 0}, {6, 1, 6});
    GameObject& b = box({0, 0.5f, 0});
    steps(150);
    ASSERT_TRUE(body(b).isSleeping());
    for (int i = 0; i < 150; ++i) {  // to 45 degrees about z over three seconds
        // The angle is computed afresh from i instead of being added to the last rotation, so
        // rounding does not build up. The last round gives -0.3 * 150 = -45 degrees.
        platform.transform().setRotation(angleAxis(-0.3f * float(i + 1), axis::forward));
        steps(1);
    }
    steps(50);
    // Measures x and z only. A box that merely sank or fell straight down would not pass.
    EXPECT_GT(glm::length(Vec2(pos(b).x, pos(b).z)), 1.0f);
}

// ---- queries ------------------------------------------------------------------------------------

TEST_F(Physics, ARayHitsTheNearerOfTwoBoxesAndMissesItOnceItIsDeactivated) {
    // The far box is made first, so a query that returned the first match in creation order would
    // give the wrong one. The test runs no frame at all: the queries themselves must pick up new,
    // deactivated and reactivated objects.
    GameObject& far = box({0, 0, 10}, {1, 1, 1}, "far");
    GameObject& near = box({0, 0, 5}, {1, 1, 1}, "near");
    body(far).setUseGravity(false);
    body(near).setUseGravity(false);
    far.setLayer(3);

    // The direction has length 2 on purpose. The distance must still come out in world units: the
    // near face is at 5 - 0.5 = 4.5, not half of that.
    auto hit = world.raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &near);
    EXPECT_EQ(hit->collider, near.getComponent<BoxCollider>());
    EXPECT_EQ(hit->rigidbody, &body(near));
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3);
    // The face is 4.5 away, so a range of 4.4 stops just in front of it.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 4.4f));  // too short

    near.setActive(false);
    // No step separates the deactivation from this ray, so the change must count at once. The far
    // box's face is at 10 - 0.5 = 9.5.
    hit = world.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &far);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 3)));  // its layer masked out

    near.setActive(true);
    hit = world.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &near);
}

TEST_F(Physics, SphereOverlapFindsExactlyTheCollidersWithinTheRadiusInCreationOrder) {
    // Static unit boxes; the sphere of radius 2.5 at the origin reaches x = 2.5.
    auto staticBox = [&](const char* name, Vec3 at) -> GameObject& {
        // Without a Rigidbody these boxes stay static, and the overlap must report them alongside
        // the dynamic ball.
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
        return o;
    };
    GameObject& justIn = staticBox("justIn", {2.95f, 0, 0});    // near face at 2.45
    GameObject& justOut = staticBox("justOut", {3.05f, 0, 0});  // near face at 2.55
    GameObject& inside = staticBox("inside", {0, 1, 0});
    // Its near face is at -2.9 + 0.5 = -2.4, just inside the radius on the negative side.
    GameObject& behind = staticBox("behind", {0, 0, -2.9f});
    GameObject& dynamicBall = ball({-1.5f, 0, 0});
    body(dynamicBall).setUseGravity(false);
    GameObject& pair = engine.createObject("pair");  // two colliders, one within reach
    pair.transform().setPosition({0, -2.5f, 0});
    auto& near = pair.addComponent<BoxCollider>();
    auto& farOne = pair.addComponent<BoxCollider>();
    // The centre is relative to the object, so this collider sits around y = -5.5 with its nearest
    // face at -5, out of reach. Its sibling's nearest face is at -2. The result must therefore
    // list colliders one by one, not whole objects.
    farOne.setCenter({0, -3, 0});
    (void)justOut;

    const std::vector<Collider*> expected = {justIn.getComponent<Collider>(), inside.getComponent<Collider>(),
                                             behind.getComponent<Collider>(),
                                             dynamicBall.getComponent<Collider>(), &near};
    // Comparing vectors checks the order as well as the contents. The ball stands between static
    // boxes and the pair, so a result sorted by static and dynamic would fail.
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 2.5f), expected);
    behind.setLayer(5);
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 2.5f, ~(1u << 5)).size(), expected.size() - 1);
    inside.setActive(false);
    // This call uses the default mask again, so the box on layer 5 is back and the inactive one is
    // missing. That is why the count is one less than expected here too.
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 2.5f).size(), expected.size() - 1);
}

// ---- freezes, gravity, drag, forces --------------------------------------------------------------

TEST_F(Physics, ABodyWithEveryAxisFrozenStaysExactlyPutWhenStruckAndWhenItsSupportGoesAway) {
    GameObject& support = ground({0, -0.5f, 0}, {4, 1, 4});
    GameObject& bomb = box({0, 0.5f, 0}, {1, 1, 1}, "bomb");
    // The box settles before it is frozen, so that the position noted below is one of rest and not
    // of a fall.
    steps(50);
    body(bomb).setConstraints(FreezeAll);
    const Vec3 where = pos(bomb);
    const Quat turn = bomb.transform().rotation();
    // Level with the bomb, with a gap of 3 between their surfaces. At 30 units/s the ball moves
    // 0.6 a step, less than the bomb's width, so it arrives after about five steps and does not
    // jump over it.
    GameObject& projectile = ball({-4, 0.5f, 0});
    body(projectile).setMass(20);
    body(projectile).setVelocity({30, 0, 0});
    steps(60);
    // With its support gone, only the freeze keeps the body from falling.
    support.setActive(false);
    steps(60);
    // Exact equality on purpose: even a tiny correction by the solver or a rounding error from
    // writing the position back would count as movement.
    EXPECT_EQ(pos(bomb), where);
    EXPECT_EQ(bomb.transform().rotation(), turn);
    EXPECT_LT(pos(projectile).x, where.x);  // bounced back off the bomb
}

TEST_F(Physics, WithGravityOffABodyFloatsAndFallsOnceItIsBackOn) {
    GameObject& b = box({0, 5, 0});
    body(b).setUseGravity(false);
    steps(100);
    EXPECT_EQ(pos(b).y, 5);
    body(b).setUseGravity(true);
    steps(50);
    // Fifty steps make one second of free fall, so the speed equals g. It also shows that the
    // hundred floating steps left no gravity stored up.
    EXPECT_NEAR(body(b).velocity().y, -9.81f, 0.05f);
}

TEST_F(Physics, DragSlowsAFallStepByStepAsTheFormulaSays) {
    GameObject& b = box({0, 100, 0});
    body(b).setDrag(12);
    float v = 0, y = 100;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        // In each substep gravity first, then the move; after the step v <- v / (1 + drag * dt).
        const int n = world.substeps();
        for (int k = 0; k < n; ++k) {
            v += -9.81f * kStep / float(n);
            y += v * kStep / float(n);
        }
        v /= 1 + 12 * kStep;
        ASSERT_NEAR(body(b).velocity().y, v, 1e-4) << "step " << i;
        ASSERT_NEAR(pos(b).y, y, 1e-3) << "step " << i;
    }
    EXPECT_NEAR(body(b).velocity().y, -9.81f / 12, 0.01f);  // terminal speed g / drag
}

TEST_F(Physics, ForcesChangeVelocityByMode) {
    struct Case {
        const char* name;
        ForceMode mode;
        float mass;
        float amount;
        float speedAfterOneStep;
    };
    // An impulse is divided by the mass, 200 / 4 = 50, and a velocity change is not. A force also
    // depends on the step, 100 / 2 * 0.02 = 1, while an acceleration ignores the mass, 100 * 0.02
    // = 2.
    const Case cases[] = {
        {"impulse", ForceMode::Impulse, 1, 200, 200},
        {"impulse on a heavier body", ForceMode::Impulse, 4, 200, 50},
        {"velocity change", ForceMode::VelocityChange, 4, 200, 200},
        {"force", ForceMode::Force, 2, 100, 100.0f / 2 * kStep},
        {"acceleration", ForceMode::Acceleration, 2, 100, 100 * kStep},
    };
    for (const Case& c : cases) {
        GameObject& b = box({0, 0, 0});
        body(b).setUseGravity(false);
        // This step puts the body into the world with its default mass, so setMass below has to
        // change a live body.
        steps(1);
        body(b).setMass(c.mass);  // changed at run time
        body(b).addForce({c.amount, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(body(b).velocity().x, c.speedAfterOneStep, 1e-3) << c.name;
        // The next case puts its box in the same spot, so this one must be out of the way or the
        // two would collide.
        b.setActive(false);
    }
}

// A body's Bullet body is made when the world next steps. Pushes and velocities given before that must
// come out exactly as if it had been made at once (here: made early, by a query that brings the world in
// line).
TEST_F(Physics, PushesBeforeTheFirstStepActAsOnAMadeBody) {
    const ForceMode modes[] = {ForceMode::Impulse, ForceMode::VelocityChange, ForceMode::Force,
                               ForceMode::Acceleration};
    for (ForceMode mode : modes) {
        // Builds the same body twice over, differing in x and in whether it exists in the world
        // before it is pushed. Mass and constraints are set ahead of that point in both,
        // velocities and pushes after it.
        auto pushed = [&](bool madeFirst, float x) -> GameObject& {
            GameObject& b = box({x, 3, 0});
            body(b).setMass(4);
            body(b).setConstraints(FreezePositionY | FreezeRotationZ);
            if (madeFirst) world.objectCount();
            body(b).setAngularVelocity({1, 2, 3});
            body(b).addForce({30, 40, -50}, mode);
            // A second push in the same mode checks that waiting pushes add up rather than replace
            // one another. As impulses the x parts give (30 - 5) / 4 = 6.25.
            body(b).addForce({-5, 1, 7}, mode);
            return b;
        };
        GameObject& waiting = pushed(false, 0);
        GameObject& made = pushed(true, 10);
        // Compared once before any step, when one of the bodies is still waiting, and again after
        // three steps. Both must match to the last bit.
        EXPECT_EQ(body(waiting).velocity(), body(made).velocity()) << int(mode);
        EXPECT_EQ(body(waiting).angularVelocity(), body(made).angularVelocity()) << int(mode);
        steps(3);
        EXPECT_EQ(body(waiting).velocity(), body(made).velocity()) << int(mode);
        EXPECT_EQ(body(waiting).angularVelocity(), body(made).angularVelocity()) << int(mode);
        // The same path, ten units apart (so the positions differ in rounding only).
        EXPECT_LT(glm::length(pos(waiting) - (pos(made) - Vec3(10, 0, 0))), 1e-5f) << int(mode);
        EXPECT_EQ(body(waiting).velocity().y, 0.0f);  // the frozen axis
        // Guards against an empty success: two bodies that both ignored their pushes would also be
        // equal.
        EXPECT_NE(body(waiting).velocity().x, 0.0f);
        waiting.setActive(false);
        made.setActive(false);
    }
}

TEST_F(Physics, TheKinematicSwitchWorksBothWays) {
    GameObject& b = box({0, 5, 0});
    body(b).setKinematic(true);
    steps(50);
    EXPECT_EQ(pos(b).y, 5);
    body(b).setKinematic(false);
    // Half a second of free fall covers about 1.2 units, so the body should be near 3.8. One that
    // stayed asleep or kept no gravity after the switch would still be at 5.
    steps(25);
    EXPECT_LT(pos(b).y, 4.5f);
    body(b).setKinematic(true);
    const float held = pos(b).y;
    steps(25);
    // At the switch the body was falling at almost 5 units/s. A kinematic body must not carry that
    // motion on, so the height stays exactly the same.
    EXPECT_EQ(pos(b).y, held);
}

TEST_F(Physics, MoveRotationTurnsADynamicBodyAndKeepsItsVelocity) {
    ground();
    GameObject& dozer = box({0, 0.5f, 0}, {2, 1, 3}, "dozer");
    steps(20);
    for (int i = 0; i < 36; ++i) {
        Rigidbody& rb = body(dozer);
        // The velocity follows the heading the body has before this step's turn, and is set anew
        // each time. The turns add up to 36 * 2.5 = 90 degrees.
        rb.setVelocity(dozer.transform().forward() * 5.0f);
        rb.moveRotation(dozer.transform().rotation() * angleAxis(2.5f, axis::up));
        steps(1);
    }
    EXPECT_NEAR(dozer.transform().eulerAngles().y, 90, 2);
    // Setting the rotation must not wipe out the velocity given just before it. The tolerance
    // leaves room for friction with the ground.
    EXPECT_NEAR(glm::length(body(dozer).velocity()), 5, 0.5f);
}

TEST_F(Physics, ABouncyBallReallyBounces) {
    ground();
    GameObject& b = ball({0, 5, 0});
    b.getComponent<Collider>()->setBounciness(0.9f);
    float lowest = 5, highestAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        const float y = pos(b).y;
        // The peak is tracked only from the first upward movement on. Otherwise the starting
        // height of 5 would count as the height of the bounce.
        if (!bounced && body(b).velocity().y > 0) bounced = true;
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_LT(lowest, 0.6f);
    // The ball drops 4.5 before it touches. If 0.9 of the speed came back it would rise to about
    // 0.5 + 0.81 * 4.5 = 4.1, so 3 leaves room for losses.
    EXPECT_GT(highestAfterBounce, 3.0f);
}

// A small ball at 60 units/s moves 1.2 a step: a discrete body jumps over a wall 0.2 thick, a continuous one
// is stopped by it. Turning the sweep on for a body already in the world takes effect at once.
TEST_F(Physics, OnlyAContinuousBodyIsStoppedByAThinWallAtSpeed) {
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        GameObject& wall = engine.createObject("wall");
        wall.transform().setPosition({0, 0, 5});
        wall.addComponent<BoxCollider>(Vec3(10, 10, 0.2f));
        GameObject& b = ball({0, 0, 0.3f}, 0.2f);
        body(b).setUseGravity(false);
        steps(1);
        if (continuous) body(b).setCollisionDetection(CollisionDetection::Continuous);
        body(b).setVelocity({0, 0, 60});
        // Unhindered, ten steps carry the ball 12 units, far past the wall at 5, so the two
        // outcomes are easy to tell apart.
        steps(10);
        if (continuous)
            EXPECT_LT(pos(b).z, 5.0f);
        else
            EXPECT_GT(pos(b).z, 5.0f);
        // Removed at once, not at the end of a frame, so the second round finds no wall or ball
        // left over in the same place.
        engine.destroyImmediate(wall);
        engine.destroyImmediate(b);
    }
}

// ---- activation, scale, clones, compounds ---------------------------------------------------------

TEST_F(Physics, DeactivatingAndReactivatingRestoresTheBody) {
    GameObject& b = box({0, 2, 0});
    body(b).setUseGravity(false);
    body(b).setVelocity({5, 0, 0});
    steps(10);
    const Vec3 at = pos(b);
    const std::size_t before = world.objectCount();
    b.setActive(false);
    // The count changes without a step in between, because asking for it brings the world in line
    // first.
    EXPECT_EQ(world.objectCount(), before - 1);
    steps(20);
    EXPECT_EQ(pos(b), at);
    b.setActive(true);
    // The velocity must survive the time spent inactive, and it has to be readable before the next
    // step.
    EXPECT_NEAR(body(b).velocity().x, 5, 1e-4);
    steps(10);
    // Ten steps at 5 units/s cover 10 * 0.02 * 5 = 1. The twenty inactive steps must add nothing.
    EXPECT_NEAR(pos(b).x, at.x + 1, 1e-3);
    EXPECT_EQ(world.objectCount(), before);
}

// A handle kept after its body is destroyed names nothing, also once a new body has taken its slot: it
// reads as absent and takes no push or destruction meant for the old body.
TEST_F(Physics, AStaleHandleReadsAsAbsentOnceItsSlotIsReused) {
    GameObject& gone = ball({0, 5, 0});
    steps(1);
    const BodyHandle staleBody = body(gone).bodyHandle();
    const ColliderHandle staleCollider = gone.getComponent<Collider>()->colliderHandle();
    ASSERT_TRUE(world.velocity(staleBody));
    ASSERT_EQ(world.attachedRigidbody(staleCollider), &body(gone));
    // Destruction takes effect with the frame that follows, so a step is needed before the slot
    // can be handed out again.
    engine.destroy(gone);
    steps(1);
    EXPECT_EQ(world.objectCount(), 0u);  // the flush has freed its slot

    GameObject& next = ball({5, 5, 0}, 0.5f, "next");
    // Without gravity the velocity stays exactly as set, so any push that reached this body
    // through the old handle would show in the comparison below.
    body(next).setUseGravity(false);
    body(next).setVelocity({0, 0, 2});
    const BodyHandle freshBody = body(next).bodyHandle();
    // A precondition of the test: if the new body had got another slot, the old handle would fail
    // for a simpler reason and the checks below would prove nothing. The handles must then differ
    // in more than the slot.
    ASSERT_EQ(freshBody.slot, staleBody.slot);
    ASSERT_EQ(next.getComponent<Collider>()->colliderHandle().slot, staleCollider.slot);
    EXPECT_NE(freshBody, staleBody);
    EXPECT_FALSE(world.velocity(staleBody));
    EXPECT_FALSE(world.angularVelocity(staleBody));
    EXPECT_FALSE(world.setVelocity(staleBody, {9, 9, 9}));
    EXPECT_FALSE(world.addForce(staleBody, {9, 9, 9}, ForceMode::VelocityChange));
    EXPECT_EQ(world.attachedRigidbody(staleCollider), nullptr);
    // These two calls are not checked through a return value. Their effect would show after the
    // steps, as a missing body, a detached collider or a lower count.
    world.destroyBody(staleBody);
    world.disableCollider(staleCollider);
    steps(5);
    EXPECT_EQ(body(next).velocity(), Vec3(0, 0, 2));
    EXPECT_EQ(next.getComponent<Collider>()->attachedRigidbody(), &body(next));
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(Physics, ChangingTheScaleResizesTheCollider) {
    ground();
    GameObject& b = box({0, 0.5f, 0});
    steps(50);
    // The box grows around its centre, so its lower half now reaches 0.5 into the ground. The
    // solver has to push it out until the centre is at 1.
    b.transform().setLocalScale({2, 2, 2});
    steps(100);
    EXPECT_NEAR(pos(b).y, 1.0f, 0.02f);
    const Aabb bounds = b.getComponent<Collider>()->bounds();
    EXPECT_NEAR(bounds.size().x, 2, 0.02f);
    // The ray checks the shape used by queries, apart from the reported bounds: a box of width 2
    // has its left face at -1.
    auto hit = world.raycast({-5, pos(b).y, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, -1, 0.02f);

    b.transform().setLocalScale({0.5f, 0.5f, 0.5f});  // shrinking, as burning pieces do
    steps(100);
    // The smaller box hangs in the air at first, with its lower face at about 0.75. It must wake
    // up and drop to its new half-height of 0.25.
    EXPECT_NEAR(pos(b).y, 0.25f, 0.02f);
}

TEST_F(Physics, BoundsFollowRotationAndShape) {
    GameObject& o = engine.createObject("o");
    o.transform().setPosition({1, 2, 3});
    o.transform().setRotation(angleAxis(90, axis::up));
    // A quarter turn about y swaps the extents in x and z, so 2 x 1 x 4 gives bounds of 4 x 1 x 2.
    // No step is run, so the bounds must be right straight from the transform.
    auto& boxCol = o.addComponent<BoxCollider>(Vec3(2, 1, 4));
    auto& capsule = o.addComponent<CapsuleCollider>(0.5f, 3.0f, 0);
    const Aabb b = boxCol.bounds();
    EXPECT_NEAR(b.size().x, 4, 1e-4);
    EXPECT_NEAR(b.size().z, 2, 1e-4);
    EXPECT_NEAR(b.center().y, 2, 1e-4);
    // Length 3 already includes the caps, and the other extent is twice the radius, 2 * 0.5 = 1.
    const Aabb c = capsule.bounds();  // along x, turned onto z
    EXPECT_NEAR(c.size().z, 3, 1e-4);
    EXPECT_NEAR(c.size().x, 1, 1e-4);
}

TEST_F(Physics, ClonesOfATemplateGetTheirOwnBodies) {
    GameObject& proto = engine.createPrototype("Ball");
    proto.addComponent<Rigidbody>().setMass(3);
    proto.addComponent<SphereCollider>(0.5f);
    ground();
    GameObject& a = engine.instantiate(proto, {0, 1, 0}, identityQuat());
    GameObject& b = engine.instantiate(proto, {3, 1, 0}, identityQuat());
    // Pushed right after cloning, before any step. With the template's mass of 3 the speed is 30 /
    // 3 = 10, which also shows that the mass was copied.
    body(a).addForce({30, 0, 0}, ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(body(a).velocity().x, 10, 0.1f);
    // If the clones shared one body, this one would be moving too.
    EXPECT_NEAR(body(b).velocity().x, 0, 1e-3);
    steps(100);
    EXPECT_NEAR(pos(b).y, 0.5f, 0.02f);
    EXPECT_NEAR(pos(a).y, 0.5f, 0.02f);
}

TEST_F(Physics, CollidersOnChildObjectsMoveWithTheBody) {
    ground();
    GameObject& root = engine.createObject("cart");
    root.transform().setPosition({0, 3, 0});
    root.addComponent<Rigidbody>();
    auto& hull = root.addComponent<BoxCollider>(Vec3(3, 1, 1));
    // The child gets a collider but no Rigidbody of its own, so it has to join the body of its
    // parent and fall with it.
    GameObject& mast = engine.createObject("mast", &root);
    mast.transform().setLocalPosition({0, 1.5f, 0});
    auto& mastCol = mast.addComponent<BoxCollider>(Vec3(0.5f, 2, 0.5f));
    steps(150);
    EXPECT_NEAR(pos(root).y, 0.5f, 0.03f);
    EXPECT_EQ(hull.attachedRigidbody(), &body(root));
    EXPECT_EQ(mastCol.attachedRigidbody(), &body(root));
    auto hit = world.raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The hit names the child that owns the collider, not the root that owns the body. The mast's
    // top is 1.5 + 1 = 2.5 above the root, which rests at 0.5, so the ray meets it at 3.
    EXPECT_EQ(hit->collider, &mastCol);
    EXPECT_EQ(hit->gameObject, &mast);
    EXPECT_NEAR(hit->point.y, 3.0f, 0.05f);  // top of the mast
}

TEST_F(Physics, ACollidersWithoutABodyIsStaticAndJoinsABodyAddedAbove) {
    GameObject& crate = engine.createObject("crate");
    crate.transform().setPosition({0, 3, 0});
    auto& col = crate.addComponent<BoxCollider>();
    steps(20);
    EXPECT_EQ(pos(crate).y, 3);
    EXPECT_EQ(col.attachedRigidbody(), nullptr);
    // The collider already exists as a static one. Adding the body must convert it in place: after
    // 0.4 of a second the crate should have fallen about 0.8.
    crate.addComponent<Rigidbody>();
    steps(20);
    EXPECT_LT(pos(crate).y, 2.9f);
    EXPECT_EQ(col.attachedRigidbody(), crate.getComponent<Rigidbody>());
    // One object, not two: the former static one must not stay behind next to the new body.
    EXPECT_EQ(world.objectCount(), 1u);
}

// ---- determinism --------------------------------------------------------------------------------

std::vector<Vec3> toppleTowers() {
    // The engine is local, so two calls share no world and no random state. The positions are
    // copied out before it is destroyed.
    Engine e;
    installPhysics(e);
    GameObject& g = e.createObject("ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>(Vec3(40, 1, 40));
    std::vector<GameObject*> pieces;
    for (int t = 0; t < 3; ++t)
        for (int level = 0; level < 4; ++level) {
            GameObject& p = e.createObject("piece");
            // Three towers at x = 0, 2 and 4, with pieces 3 high stacked face to face at centres
            // 1.5, 4.5, 7.5 and 10.5.
            p.transform().setPosition({float(t) * 2, 1.5f + 3 * float(level), 0});
            p.addComponent<Rigidbody>();
            p.addComponent<BoxCollider>(Vec3(1, 3, 1));
            pieces.push_back(&p);
        }
    for (int i = 0; i < 20; ++i) e.frame(kStep);
    GameObject& heavy = e.createObject("heavy");
    heavy.transform().setPosition({-5, 4, 0});
    heavy.addComponent<Rigidbody>().setMass(30);
    heavy.addComponent<SphereCollider>(1.0f);
    // An impulse of 600 on a mass of 30 gives 20 units/s. At height 4 the ball strikes the second
    // level, so the upper pieces lose their support.
    heavy.getComponent<Rigidbody>()->addForce({600, 0, 0}, ForceMode::Impulse);
    for (int i = 0; i < 150; ++i) e.frame(kStep);
    std::vector<Vec3> out;
    for (GameObject* p : pieces) out.push_back(p->transform().position());
    return out;
}

// ---- contact pairs ------------------------------------------------------------------------------

// Pieces piled into one spot would pair every one with every other (600 of them: 180,000 pairs and
// hundreds of MB); each moving body takes a bounded number of pairs, while a real structure, where a piece
// overlaps at most its 26 neighbours, keeps every pair.
TEST_F(Physics, PiledPiecesHaveBoundedPairsWhileAPackedBlockKeepsAllOfThem) {
    ground();
    std::vector<GameObject*> pile;
    for (int i = 0; i < 600; ++i) pile.push_back(&box({0, 0.5f + 0.001f * float(i), 0}));
    steps(3);
    // Allows 48 pairs for each piece, halved because a pair has two ends, plus one pair with the
    // ground each: 14,400 + 600 = 15,000, against about 180,000 without a bound.
    EXPECT_LE(world.pairCount(), 600u * 48u / 2u + 600u);
    // The lower bound catches a limit that throws away nearly everything: there must still be as
    // many pairs as pieces.
    EXPECT_GE(world.pairCount(), 600u);
    // The whole pile leaves in one frame and takes its pairs along.
    for (GameObject* b : pile) engine.destroy(*b);
    steps(1);
    EXPECT_EQ(world.pairCount(), 0u);
    // Only the ground is left, so the removal of the pile has reached both the bodies and their
    // pairs.
    EXPECT_EQ(world.objectCount(), 1u);

    // A block of 10 x 6 x 10 touching cubes (in the air, without gravity, so nothing moves).
    const int nx = 10, ny = 6, nz = 10;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y)
            for (int z = 0; z < nz; ++z)
                body(box({float(x), 5.0f + float(y), float(z)})).setUseGravity(false);
    steps(1);
    // Along an axis of n cubes, 3n - 2 ordered pairs of positions are at most one apart, counting
    // each with itself. The product 28 * 16 * 28 = 12,544 less 600 self-pairs, halved, gives
    // 5,972. The lowest faces are at 4.5, so the ground adds none.
    const std::size_t neighbours =
        std::size_t(((3 * nx - 2) * (3 * ny - 2) * (3 * nz - 2) - nx * ny * nz) / 2);
    EXPECT_EQ(world.pairCount(), neighbours);
}

// A body's count of pairs goes down again as its pairs end, so bodies that stay after a crowded moment
// pair with newcomers as before.
TEST_F(Physics, BodiesLeftFromACrowdedPilePairAgain) {
    ground();
    std::vector<GameObject*> pile;
    for (int i = 0; i < 100; ++i) pile.push_back(&box({0, 0.5f, 0}));
    // One step with a hundred boxes in one spot gives each of them 99 possible partners besides
    // the ground.
    steps(1);
    for (std::size_t i = 2; i < pile.size(); ++i) engine.destroy(*pile[i]);
    for (int i = 0; i < 2; ++i)
        pile[std::size_t(i)]->transform().setPosition({20.0f * float(i) - 10, 0.5f, 0});
    // In this step the destroyed boxes leave and the two survivors part, so their old pairs end
    // and must be taken off their counts.
    steps(1);
    // Each newcomer lands exactly on a survivor. If the survivor's count were still full from the
    // pile, this pair would be refused and the total would fall short.
    box({-10, 0.5f, 0});
    box({10, 0.5f, 0});
    steps(1);
    EXPECT_EQ(world.pairCount(), 2u + 4u);  // two pairs of boxes, four boxes on the ground
}

TEST(PhysicsDeterminism, TheSameInputsGiveTheSameResultsTwice) {
    const std::vector<Vec3> first = toppleTowers();
    const std::vector<Vec3> second = toppleTowers();
    // Exact equality, without a tolerance: after many collisions even a difference in the last bit
    // would normally grow into a visible one.
    EXPECT_EQ(first, second);
    float spread = 0;
    for (const Vec3& p : first) spread = std::max(spread, p.x);
    // Without this the test could pass on towers that never moved. The furthest tower starts at x
    // = 4, so a piece beyond 5 must have been knocked there.
    EXPECT_GT(spread, 5.0f);  // the towers really were knocked over
}

}  // namespace
}  // namespace rubble::testing
