// The weapon component: what the weapon bar shows, the selection kept across play scenes, the launch at
// a touch or a click (and when there is none), the live-object caps and the launch's place, push and
// orientation.
#include <cmath>

#include "game/Scripts/PlayScene/Bulldozer.h"
#include "game/Scripts/PlayScene/Weapons/remoteBomb.h"
#include "game/templates/WeaponTemplates.h"
#include "tests/game/PlayScene/WeaponsFixture.h"

namespace rubble {
namespace {

using namespace testing;

// Adds reading helpers to the fixture. Each one finds its objects by name at the moment of the
// call and keeps no reference, so the same helper works before and after reloadScene. Tests either
// call launch(), which goes straight to the weapon, or press() and clickMouse(), which go through
// the input and need frames to run.
class WeaponTest : public WeaponsFixture {
  public:
    // BulldozerOn is static and outlives the fixture, so a test that ended with it set would stop
    // the launches of the tests after it.
    ~WeaponTest() override { Bulldozer::BulldozerOn = false; }

    std::string shownName() { return named("weaponText").getComponent<Text>()->text; }
    std::string shownSprite() { return named("weaponPreview").getComponent<Image>()->sprite; }
    // Counts the whole engine, interface included, so only the difference between two calls means
    // something.
    std::size_t objectCount() { return engine.allObjects().size(); }
    // The undo stack's length stands for the number of launches, the same measure by which
    // launch() tells a launch from a refusal.
    std::size_t launched() { return undoStack().LastSpawned.size(); }
    void reloadScene() {
        engine.scenes().loadScene(kScene);
        frames(2);
    }
};

TEST_F(WeaponTest, TheFirstPlaySceneShowsTheSmallBallAndNoPanel) {
    EXPECT_EQ(shownName(), "Small ball");
    EXPECT_EQ(shownSprite(), "smallBall");
    EXPECT_FALSE(button("arrowLeft").interactable());
    EXPECT_TRUE(button("arrowRight").interactable());
    for (const char* hidden : {"fireUI", "earthquakeUI", "pivotUI", "detonateButton"})
        EXPECT_FALSE(shown(hidden)) << hidden;
}

// Where the right arrow leads, and what the scene shows for it after a reload.
struct Selection {
    // Equals the weapon index reached, because the selection starts at 0.
    int steps;  // presses of the right arrow from the start
    const char* name;
    const char* sprite;
    const char* panel;  // the one option panel shown, or null
};

class WeaponSelection : public WeaponTest, public ::testing::WithParamInterface<Selection> {};

// The first pass checks the scene the arrows were pressed in, the second the scene built anew,
// where the static selectedWeapon is what carries the choice over. The reload that ends the second
// pass is not checked.
TEST_P(WeaponSelection, IsShownAndKeptAcrossAReloadOfTheScene) {
    const Selection& s = GetParam();
    for (int i = 0; i < s.steps; ++i) tap("arrowRight");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "after the presses" : "after a reload");
        EXPECT_EQ(Weapon::selectedWeapon, s.steps);
        EXPECT_EQ(shownName(), s.name);
        EXPECT_EQ(shownSprite(), s.sprite);
        // A null panel means all three must be hidden. It is tested first because comparing a
        // std::string with a null pointer is undefined.
        for (const char* panel : {"fireUI", "earthquakeUI", "pivotUI"})
            EXPECT_EQ(shown(panel), s.panel && std::string(panel) == s.panel) << panel;
        EXPECT_TRUE(button("arrowLeft").interactable());
        EXPECT_EQ(button("arrowRight").interactable(), s.steps < 12);
        reloadScene();
    }
    // A launch would have played the menu sound, so silence also shows that no tap on an arrow
    // went through to the field behind it.
    EXPECT_TRUE(sounds().empty());  // the arrows play nothing
}

// The last three entries cover one option panel each, and index 12 is also the end of the table,
// where the right arrow must go dead.
INSTANTIATE_TEST_SUITE_P(Arrows, WeaponSelection,
                         ::testing::Values(Selection{3, "Small Remote Bomb", "smallBomb", nullptr},
                                           Selection{8, "Rocket", "rocket", nullptr},
                                           Selection{9, "Fire Ball", "fireball", "fireUI"},
                                           Selection{11, "Earthquake", "earthquake", "earthquakeUI"},
                                           Selection{12, "Pivot", "pivot", "pivotUI"}));

// A step too far is dropped whole, not cut short at the end: from 5, a step of 8 would give 13 and
// leaves 5, while a step of 7 gives 12 and is taken.
TEST_F(WeaponTest, StepsThatWouldLeaveTheTableAreIgnored) {
    // From, step, where the selection ends.
    const struct {
        int from, step, to;
    } cases[] = {{0, -1, 0}, {12, +1, 12}, {5, 8, 5}, {5, -6, 5}, {5, 7, 12}, {5, -5, 0}};
    for (const auto& c : cases) {
        // Writing the index directly leaves the arrows as the previous case had them. With 12 and
        // +1 the step is refused, yet the right arrow must end up disabled, so a refused step has
        // to refresh the arrows too.
        Weapon::selectedWeapon = c.from;
        weapon().changeWeapon(c.step);
        EXPECT_EQ(Weapon::selectedWeapon, c.to) << c.from << " by " << c.step;
        EXPECT_EQ(button("arrowLeft").interactable(), c.to != 0);
        EXPECT_EQ(button("arrowRight").interactable(), c.to != 12);
    }
}

// The selection comes from the last play scene (or from outside); one the table lacks starts again at the
// first weapon instead of reading past the table.
TEST_F(WeaponTest, ASelectionOutsideTheTableStartsAgainAtTheFirstWeapon) {
    // 13 is the first index past the table, whose last is 12; the other two lie well beyond it and
    // just below it.
    for (int32_t stale : {99, -1, 13}) {
        Weapon::selectedWeapon = stale;
        // Cleared for each value, so that the single warning expected below belongs to this
        // reload.
        engine.log().clear();
        reloadScene();
        EXPECT_EQ(Weapon::selectedWeapon, 0) << stale;
        EXPECT_EQ(shownName(), "Small ball") << stale;
        EXPECT_EQ(engine.log().count(LogLevel::Warning), 1u) << stale;
    }
}

TEST_F(WeaponTest, EarthquakeAndPivotLaunchNothingButPlayTheMenuSound) {
    for (int index : {kEarthquake, kPivot}) {
        Weapon::selectedWeapon = index;
        const std::size_t before = objectCount();
        // Goes through the input, since the menu sound is expected even though nothing is
        // launched: one per press, two in all.
        press(screenCentre());
        EXPECT_EQ(objectCount(), before) << index;
        EXPECT_EQ(launched(), 0u);
    }
    EXPECT_EQ(soundCount("Menu"), 2);
}

// One capped kind filled up to 75 active objects, and a launch of the other capped kind next to it.
struct CapCase {
    int capped;
    int other;
};

class LiveObjectCap : public WeaponTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(LiveObjectCap, StopsThe76thLaunchUntilOneLeavesPlayAndLeavesTheOtherKindAlone) {
    const CapCase c = GetParam();
    std::vector<GameObject*> live;
    // No frame runs between the launches, so none of the 75 can move, expire or hit something
    // before the cap is tested.
    for (int i = 0; i < 75; ++i) live.push_back(launch(c.capped));
    ASSERT_EQ(std::count(live.begin(), live.end(), nullptr), 0);
    // Filling up with bombs has brought the button, so it is hidden by hand to make the refused
    // launch's effect visible.
    named("detonateButton").setActive(false);
    const std::size_t before = objectCount();
    const long menus = soundCount("Menu");

    EXPECT_EQ(launch(c.capped), nullptr);
    EXPECT_EQ(objectCount(), before);
    EXPECT_EQ(soundCount("Menu"), menus + 1);
    EXPECT_FALSE(shown("detonateButton"));  // a refused bomb does not bring the button

    EXPECT_NE(launch(c.other), nullptr);  // the caps are separate
    // The cap counts active objects: 75 drop to 74, the next launch makes 75 again, and the one
    // after it is refused.
    live.front()->setActive(false);       // one leaves play (exploded, expired, undone)
    EXPECT_NE(launch(c.capped), nullptr);
    EXPECT_EQ(launch(c.capped), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Caps, LiveObjectCap,
                         ::testing::Values(CapCase{kMediumBomb, kBouncingBall},
                                           CapCase{kBouncingBall, kBigBomb}));

TEST_F(WeaponTest, UncappedWeaponsLaunchPast75) {
    for (int index : {kSmallBall, kCapsule, kRocket, kFireBall, kShuriken}) {
        int made = 0;
        // 80 goes five past the cap of the other kinds; the comparison adds 1 for each launch that
        // gave an object.
        for (int i = 0; i < 80; ++i) made += launch(index) != nullptr;
        EXPECT_EQ(made, 80) << index;
    }
}

TEST_F(WeaponTest, APressOverTheInterfaceLaunchesNothingAndPlaysNothing) {
    Weapon::selectedWeapon = kSmallBomb;  // keeps both arrows usable
    // A step of 0 keeps the selection and brings the arrows in line with the index just written.
    weapon().changeWeapon(0);
    for (const char* control : {"undoButton", "weaponPreview", "weaponText", "weaponBar"}) {
        press(centreOf(control));
        clickMouse(centreOf(control));
    }
    EXPECT_EQ(launched(), 0u);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(WeaponTest, AHeldFingerLaunchesOnceAndOnlyTheFirstFingerCounts) {
    // Thirty frames with the finger down must give one launch, so it is the touch's beginning that
    // counts, not its being down.
    input().fingerDown(0, 500, 300);
    frames(30);
    EXPECT_EQ(launched(), 1u);
    input().fingerDown(1, 700, 300);  // a second finger while the first stays down
    frames(5);
    input().fingerUp(1);
    input().fingerUp(0);
    frames(2);
    EXPECT_EQ(launched(), 1u);
    EXPECT_EQ(soundCount("Menu"), 1);
    // With both fingers lifted, a new touch launches again.
    press(screenCentre());
    EXPECT_EQ(launched(), 2u);
}

TEST_F(WeaponTest, AMouseClickLaunches) {
    clickMouse(screenCentre());
    EXPECT_EQ(launched(), 1u);
    EXPECT_EQ(soundCount("Menu"), 1);
}

TEST_F(WeaponTest, NothingLaunchesWhileTheBulldozerIsDriven) {
    Bulldozer::BulldozerOn = true;
    press(screenCentre());
    clickMouse(screenCentre());
    EXPECT_EQ(launched(), 0u);
    EXPECT_TRUE(sounds().empty());
    // Clearing the flag is enough; the next press launches in the same scene without a reload.
    Bulldozer::BulldozerOn = false;
    press(screenCentre());
    EXPECT_EQ(launched(), 1u);
}

// Each ball's push at the centre of the screen, for a level camera and a turned one.
struct BallCase {
    int index;
    float factor;
    Vec3 cameraAngles;
};

class BallLaunch : public WeaponTest, public ::testing::WithParamInterface<BallCase> {};

TEST_P(BallLaunch, StartsThreeUnitsAheadAndFliesAlongTheViewWithTheFactorsImpulse) {
    const BallCase c = GetParam();
    camera().transform().setEulerAngles(c.cameraAngles);
    const Vec3 forward = camera().transform().forward();
    GameObject* ball = launch(c.index);
    ASSERT_NE(ball, nullptr);
    const Vec3 expected = kCameraPosition + forward * 3.0f;
    EXPECT_NEAR(glm::distance(ball->transform().position(), expected), 0, 1e-4);
    EXPECT_EQ(ball->transform().rotation(), identityQuat());  // balls keep the world axes
    Rigidbody& body = *ball->getComponent<Rigidbody>();
    const Vec3 velocity = body.velocity();
    EXPECT_NEAR(glm::length(velocity), c.factor / body.mass(), 1e-2);
    EXPECT_NEAR(glm::dot(glm::normalize(velocity), forward), 1, 1e-5);
    // Fast enough to cross the 80 units to the level before gravity takes it down to the grass (at 50 units
    // a second it drops 12 units on the way), slow enough for its swept motion.
    EXPECT_GE(glm::length(velocity), 50);
    EXPECT_LE(glm::length(velocity), 100);
}

INSTANTIATE_TEST_SUITE_P(Balls, BallLaunch,
                         ::testing::Values(BallCase{kSmallBall, 200, {0, 0, 0}},
                                           BallCase{kMediumBall, 600, {0, 0, 0}},
                                           BallCase{kBigBall, 1200, {0, 0, 0}},
                                           BallCase{kSmallBall, 200, {25, 40, 0}},
                                           BallCase{kBigBall, 1200, {10, -70, 5}}));

TEST_F(WeaponTest, LaunchesAreTurnedToTheCameraWithTheTableOffsets) {
    const Vec3 cameraAngles{20, 30, 10};
    camera().transform().setEulerAngles(cameraAngles);
    const struct {
        int index;
        bool turned;
        Vec3 offset;
    } cases[] = {{kMediumBall, false, {}},      {kSmallBomb, false, {}},
                 {kBigBomb, false, {}},         {kBouncingBall, true, {0, 90, 0}},
                 {kCapsule, true, {0, 90, 0}},  {kRocket, true, {0, 90, 90}},
                 {kFireBall, true, {0, 90, 0}}, {kShuriken, true, {0, 0, 90}}};
    // The rotation is read before any frame runs, so neither physics nor the shuriken's own spin
    // has changed it.
    for (const auto& c : cases) {
        GameObject* o = launch(c.index);
        ASSERT_NE(o, nullptr) << c.index;
        // The offset is added to the camera's Euler angles per axis, which differs from
        // multiplying two rotations. For the rocket, {20, 30, 10} plus {0, 90, 90} gives {20, 120,
        // 100}.
        const Quat want = c.turned ? fromEuler(cameraAngles + c.offset) : identityQuat();
        EXPECT_LT(angleBetween(o->transform().rotation(), want), 0.01f) << c.index;
    }
}

TEST_F(WeaponTest, BombsShowTheDetonateButtonAndTheFireBallTheExtinguishButton) {
    // Hidden first, so that its appearance later can only come from the fire ball's launch.
    named("extinguishButton").setActive(false);
    launch(kSmallBall);
    EXPECT_FALSE(shown("detonateButton"));
    EXPECT_FALSE(shown("extinguishButton"));
    launch(kFireBall);
    EXPECT_TRUE(shown("extinguishButton"));
    for (int bomb : {kSmallBomb, kMediumBomb, kBigBomb}) {
        // Hidden again before each bomb, or the first one's button would satisfy the check for the
        // other two.
        named("detonateButton").setActive(false);
        launch(bomb);
        EXPECT_TRUE(shown("detonateButton")) << bomb;
    }
    // One small ball, one fire ball and three bombs.
    EXPECT_EQ(launched(), 5u);
}

TEST_F(WeaponTest, ARemoteBombAppearsAtTheLaunchPointAndDrops) {
    GameObject* bomb = launch(kSmallBomb);
    ASSERT_NE(bomb, nullptr);
    const Vec3 start = bomb->transform().position();
    EXPECT_NEAR(glm::distance(start, kCameraPosition + Vec3(0, 0, 3)), 0, 1e-4);
    seconds(0.5);
    const Vec3 later = bomb->transform().position();
    EXPECT_LT(later.y, start.y - 0.5f);
    EXPECT_NEAR(later.x, start.x, 1e-3);
    // A drift under 0.001 in half a second allows an average speed along the view of at most 0.002
    // units a second.
    EXPECT_NEAR(later.z, start.z, 1e-3);  // next to no push along the view
}

// The fire ball's launch gives it two millionths of an impulse, as the bombs'; its template throws it along
// that push, so it flies where the player taps, a turned view or not. One rolled or placed keeps its motion.
TEST_F(WeaponTest, AFireBallIsThrownAlongTheRayThroughTheTouchedPoint) {
    for (Vec3 angles : {Vec3(0, 0, 0), Vec3(30, -40, 0)}) {
        camera().transform().setEulerAngles(angles);
        const Vec3 forward = camera().transform().forward();
        GameObject* ball = launch(kFireBall);
        ASSERT_NE(ball, nullptr);
        frames(1);
        const Vec3 v = ball->getComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(glm::length(v), 70, 1);
        EXPECT_NEAR(glm::dot(glm::normalize(v), forward), 1, 1e-3);
    }
    GameObject* t = engine.resources().loadTemplate(weapon_templates::kFireBall);
    ASSERT_NE(t, nullptr);
    GameObject& rolled = engine.instantiate(*t, {0, 0.41f, 40}, identityQuat());
    rolled.getComponent<Rigidbody>()->setVelocity({3, 0, 0});
    frames(1);
    EXPECT_NEAR(rolled.getComponent<Rigidbody>()->velocity().x, 3, 0.2f);
}

}  // namespace
}  // namespace rubble
