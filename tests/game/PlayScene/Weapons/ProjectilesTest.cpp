// The plain projectiles: the bouncing ball that removes what it touches and expires after 45 s, the
// capsule that expires after 20 s of game time, and the shuriken's spin about its own negative x axis.
#include "engine/render/RenderSettings.h"
#include "game/Scripts/PlayScene/Weapons/OneShotEffect.h"
#include "game/Scripts/PlayScene/Weapons/Shuriken.h"
#include "game/Scripts/SettingsPreferences.h"
#include "tests/game/PlayScene/WeaponsFixture.h"

namespace rubble {
namespace {

using namespace testing;

class Projectiles : public WeaponsFixture {
  public:
    // Where a launch at the centre of the screen starts, with the level camera.
    static constexpr Vec3 kLaunchPoint = kCameraPosition + Vec3(0, 0, 3);
    double now() const { return engine.time().time; }
    // Advances to `t` game seconds after `start` (the game clock must run).
    void runUntil(double start, double t) { seconds(start + t - now()); }
    // Takes the launch's push away, so that the projectile drops in front of the camera rather than
    // flying off the edge of the test field onto the cleaner.
    static void stayOnTheField(GameObject& projectile) {
        projectile.getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    }
};

TEST_F(Projectiles, ABouncingBallRemovesEveryPieceItTouches) {
    // A stack of three pieces under the launch point: the ball drops through them one contact each.
    GameObject* stack[] = {&piece({0, 0.5f, kLaunchPoint.z}), &piece({0, 1.5f, kLaunchPoint.z}),
                           &piece({0, 2.5f, kLaunchPoint.z})};
    frames(1);
    GameObject* ball = launch(kBouncingBall);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->tag(), "bouncingBall");
    int puffs = 0;  // each piece leaves a puff where it was
    for (int i = 0; i < 360; ++i) {
        frames(1);
        std::vector<GameObject*> seen;
        for (GameObject* o : engine.allObjects())
            if (o->inWorld() && o->name() == "puffEffect(Clone)" && o->getComponent<OneShotEffect>())
                seen.push_back(o);
        for (GameObject* o : seen) {
            for (GameObject* p : stack)
                if (glm::distance(o->transform().position(), p->transform().position()) < 1e-3f) ++puffs;
            engine.destroyImmediate(*o);  // counted once
        }
    }
    EXPECT_EQ(puffs, 3);
    for (GameObject* p : stack) EXPECT_FALSE(p->activeSelf());
    EXPECT_EQ(soundCount("Energy"), 3);
    EXPECT_TRUE(ball->activeSelf());  // the ball itself goes on
}

TEST_F(Projectiles, ABouncingBallTouchingOnlyTheGroundLeavesPlayAfter45sAndFreesItsPlace) {
    const double start = now();
    GameObject* first = launch(kBouncingBall);
    ASSERT_NE(first, nullptr);
    seconds(2);
    // 74 more, spread out so that they do not pile up: the cap of 75 is reached.
    for (int i = 0; i < 74; ++i) {
        GameObject* b = launch(kBouncingBall);
        ASSERT_NE(b, nullptr);
        b->transform().setPosition({-74.0f + 4.0f * float(i % 37), 3, 20.0f + 6.0f * float(i / 37)});
    }
    EXPECT_EQ(launch(kBouncingBall), nullptr);
    runUntil(start, 44.9);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(launch(kBouncingBall), nullptr);
    runUntil(start, 45.1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(soundCount("Energy"), 0);  // the ground is no piece
    EXPECT_NE(launch(kBouncingBall), nullptr);
}

// A capsule's life with the game paused for a while during its flight.
struct CapsuleLife {
    double pauseAt;      // game seconds after the launch
    double pauseLength;  // real seconds with the time scale at 0
};

class CapsuleLifetime : public Projectiles, public ::testing::WithParamInterface<CapsuleLife> {};

TEST_P(CapsuleLifetime, EndsTwentyGameSecondsAfterItsLaunch) {
    const CapsuleLife c = GetParam();
    GameObject* capsuleObject = launch(kCapsule);
    ASSERT_NE(capsuleObject, nullptr);
    stayOnTheField(*capsuleObject);
    seconds(c.pauseAt);
    engine.time().timeScale = 0;
    seconds(c.pauseLength);
    EXPECT_TRUE(capsuleObject->activeSelf());
    engine.time().timeScale = 1;
    seconds(20 - c.pauseAt - 0.1);
    EXPECT_TRUE(capsuleObject->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(capsuleObject->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Pauses, CapsuleLifetime,
                         ::testing::Values(CapsuleLife{1, 0}, CapsuleLife{2, 10}, CapsuleLife{15, 3}));

TEST_F(Projectiles, ACapsuleTakenBackDoesNotComeBack) {
    GameObject* capsuleObject = launch(kCapsule);
    seconds(5);
    undoStack().undo();
    EXPECT_FALSE(capsuleObject->activeSelf());
    seconds(20);
    EXPECT_FALSE(capsuleObject->activeSelf());
}

TEST_F(Projectiles, BallsNeverLeaveByThemselves) {
    GameObject* balls[] = {launch(kSmallBall), launch(kMediumBall), launch(kBigBall)};
    for (GameObject* b : balls) stayOnTheField(*b);
    seconds(60);
    for (GameObject* b : balls) EXPECT_TRUE(b->activeSelf()) << b->name();
}

// Turn in degrees about the shuriken's own -x axis between two of its rotations.
float spinAboutOwnMinusX(Quat before, Quat after) {
    const Quat relative = glm::inverse(before) * after;  // in the shuriken's own frame
    return glm::degrees(
        2.0f * std::atan2(glm::dot(Vec3(relative.x, relative.y, relative.z), -axis::right), relative.w));
}

TEST_F(Projectiles, AShurikenSpins500DegreesASecondAboutItsOwnMinusXAxis) {
    GameObject* star = launch(kShuriken);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getComponent<Shuriken>()->rotationSpeed, 10);
    frames(1);
    // In flight: six frames of 1/60 s are 50 degrees, all of it about the own -x axis.
    Quat before = star->transform().rotation();
    frames(6);
    Quat after = star->transform().rotation();
    EXPECT_NEAR(spinAboutOwnMinusX(before, after), 50, 0.5);
    EXPECT_NEAR(angleBetween(before * angleAxis(50, -axis::right), after), 0, 0.5);

    // Paused, it stands still; afterwards it turns on.
    engine.time().timeScale = 0;
    before = star->transform().rotation();
    frames(10);
    EXPECT_NEAR(angleBetween(before, star->transform().rotation()), 0, 1e-3);
    engine.time().timeScale = 1;

    // Landed and at rest, it keeps turning about the same axis of its own.
    seconds(4);
    before = star->transform().rotation();
    frames(3);
    EXPECT_NEAR(spinAboutOwnMinusX(before, star->transform().rotation()), 25, 2.0);
}

// A thrown weapon's hit on a wall of pieces: dust where it strikes, and a shake of the drawn view for a heavy
// blow only, none when the player asked for reduced motion.
TEST_F(Projectiles, AHitRaisesDustWhereItStrikesAndAHeavyOneShakesTheView) {
    struct Case {
        int weapon;
        int32_t reduceMotion;
        bool shakes;
    };
    for (Case c : {Case{kSmallBall, 0, false}, Case{kCapsule, 0, true}, Case{kCapsule, 1, false}}) {
        SettingsPreferences::reduceMotion = c.reduceMotion;
        std::vector<GameObject*> wall;
        for (int x = -2; x <= 2; ++x)
            for (int y = 0; y < 10; ++y) wall.push_back(&piece({float(x), 0.5f + float(y), 0}));
        frames(1);
        GameObject* thrown = launch(c.weapon);
        ASSERT_NE(thrown, nullptr);
        GameObject* dust = nullptr;
        float shake = 0;
        for (int i = 0; i < 120 && !dust; ++i) {
            frames(1);
            shake = std::max(shake, glm::length(RenderSettings::of(engine).viewShake(engine.time().time)));
            for (GameObject* o : engine.allObjects())
                if (o->inWorld() && o->name() == "puffEffect(Clone)") dust = o;
        }
        ASSERT_NE(dust, nullptr) << c.weapon;
        EXPECT_NEAR(dust->transform().position().z, -0.5f, 1.0f) << "on the wall's face";
        frames(2);
        shake = std::max(shake, glm::length(RenderSettings::of(engine).viewShake(engine.time().time)));
        EXPECT_EQ(shake > 0, c.shakes) << c.weapon << " " << c.reduceMotion;
        std::vector<GameObject*> gone(wall.begin(), wall.end());
        gone.push_back(thrown);
        for (GameObject* o : engine.allObjects())
            if (o->inWorld() && o->name() == "puffEffect(Clone)") gone.push_back(o);
        for (GameObject* o : gone) engine.destroyImmediate(*o);
        seconds(0.5);  // the shake fades before the next case
    }
    SettingsPreferences::reduceMotion = 0;
}

}  // namespace
}  // namespace rubble
