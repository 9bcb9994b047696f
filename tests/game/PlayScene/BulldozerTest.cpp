// The bulldozer: hidden until its view opens, driven by velocity from two joysticks, crawling on its
// own, its three camera places, the arena bounds, its effects and how it shoves pieces.
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/Scripts/PlayScene/Bulldozer.h"
#include "game/Scripts/PlayScene/MenuToggle.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/scenes/play/BulldozerPart.h"
#include "game/scenes/play/PlayMenu.h"
#include "tests/game/PlayScene/PlayPartsFixture.h"

namespace rubble {
namespace {

using testing::PlayPartsFixture;

// Builds the play menu and the bulldozer without the rest of the play scene. Tests reach the view
// through the same buttons a player presses, then set joysticks directly and advance the physics
// in fixed steps.
class BulldozerDriving : public PlayPartsFixture {
  public:
    void SetUp() override {
        withCanvas = false;
        build({buildPlayMenu, buildBulldozerPart}, {wireBulldozerPart, wirePlayMenu});
    }
    // The menu has to be open first, since click() finds shown objects and the bulldozer button
    // belongs to the menu.
    void openBulldozer() {
        menu().openMenu();
        click("openBulldozerInterface");
    }
    // A failed assertion leaves this helper but not the calling test, which goes on with its next
    // line.
    void click(const char* name) {
        GameObject* o = engine.find(name);
        ASSERT_TRUE(o) << "no shown " << name;
        ASSERT_TRUE(o->getComponent<Button>()->click()) << name;
    }
    MenuToggle& menu() { return *engine.find("PlayMenu")->getComponent<MenuToggle>(); }
    GameObject& dozer() { return *objects.bulldozer; }
    Bulldozer& component() { return *dozer().getComponent<Bulldozer>(); }
    Rigidbody& body() { return *dozer().getComponent<Rigidbody>(); }
    Joystick& stick(const char* name) {
        // Looked up through the interface object and not with engine.find, so a stick can also be
        // held while the view is hidden.
        return *objects.bulldozerInterface->findChild(name)->getComponent<Joystick>();
    }
    std::string autoMoveSprite() {
        return objects.bulldozerInterface->findChild("autoMoveButton")->getComponent<Image>()->sprite;
    }
    void step(int n = 1) {
        // 50 steps make one second of game time, so speeds per second and turns per step convert
        // directly.
        for (int i = 0; i < n; ++i) engine.frame(0.02f);  // one physics step each
    }
    float yaw() { return toEulerRadians(dozer().transform().rotation()).y * kRadToDeg; }
    // Puts the bulldozer somewhere, at rest, facing `yawDegrees`.
    void place(Vec3 at, float yawDegrees = 0) {
        dozer().transform().setPositionAndRotation(at, fromEuler(0, yawDegrees, 0));
        // Without this the speed from the previous case would carry over into the next one.
        body().setVelocity({0, 0, 0});
    }
};

TEST_F(BulldozerDriving, ItWaitsHiddenWithItsCameraInTheCabUntilItsViewOpens) {
    EXPECT_FALSE(dozer().activeSelf());
    EXPECT_FALSE(objects.bulldozerPlatform->activeSelf());
    EXPECT_FALSE(Bulldozer::BulldozerOn);
    EXPECT_EQ(objects.bulldozerCamera->transform().localPosition(), Vec3(0, 1.7f, -0.55f));
    EXPECT_EQ(component().cameraMode, 1);
    EXPECT_FALSE(component().autoMove);
    EXPECT_EQ(autoMoveSprite(), "autoMoveOff");

    openBulldozer();
    EXPECT_TRUE(dozer().activeInHierarchy());
    EXPECT_TRUE(objects.bulldozerPlatform->activeInHierarchy());
    EXPECT_TRUE(Bulldozer::BulldozerOn);
    EXPECT_EQ(Camera::rendering(engine), objects.bulldozerCamera->getComponent<Camera>());
    // The bulldozer's camera renders, yet it does not count as the main camera.
    EXPECT_EQ(Camera::main(engine), nullptr);  // the play camera is off while driving
    step(50);
    // Standing on its platform at the start, upright.
    EXPECT_NEAR(pos(dozer()).z, -42.5f, 1e-3);
    // The height is given more room than z because the body settles on its platform during this
    // second.
    EXPECT_NEAR(pos(dozer()).y, 0, 0.05f);
}

// The expected velocity is the forward direction times 15 times the deflection. At yaw 180 forward
// is -z, so a deflection of -1 gives -15 along -z, which is +15 in z.
TEST_F(BulldozerDriving, TheSpeedJoystickSetsTheVelocityAlongItsForwardDirection) {
    struct Case {
        float yaw;
        float deflection;
        Vec3 expected;
    };
    const Case cases[] = {
        {0, 1, {0, 0, 15}},         {0, -0.5f, {0, 0, -7.5f}}, {90, 1, {15, 0, 0}},
        {-90, 0.5f, {-7.5f, 0, 0}}, {180, -1, {0, 0, 15}},
    };
    openBulldozer();
    for (const Case& c : cases) {
        // Placed slightly above the ground, so it does not start out overlapping it.
        place({0, 0.02f, -10}, c.yaw);
        step();
        stick("JoystickMove").hold(0, c.deflection);
        step(3);
        // Measured after the physics step, which track friction slows a little.
        const Vec3 v = body().velocity();
        EXPECT_NEAR(v.x, c.expected.x, 0.2f) << c.yaw << " " << c.deflection;
        EXPECT_NEAR(v.z, c.expected.z, 0.2f) << c.yaw << " " << c.deflection;
        EXPECT_NEAR(v.y, 0, 0.25f) << c.yaw << " " << c.deflection;
        // Let go before the next case, whose first step is meant to run without input.
        stick("JoystickMove").release();
    }
}

TEST_F(BulldozerDriving, WithoutInputItStandsStillAndAutoMoveCrawlsFasterOnceTheViewCloses) {
    openBulldozer();
    place({0, 0.02f, -10});
    // Time to settle after being placed; the following 30 steps, 0.6 s, are the ones measured for
    // drift.
    step(30);
    const Vec3 still = pos(dozer());
    step(30);
    EXPECT_NEAR(glm::length(pos(dozer()) - still), 0, 1e-3);

    click("autoMoveButton");
    EXPECT_TRUE(component().autoMove);
    EXPECT_EQ(autoMoveSprite(), "autoMoveOn");
    step(5);
    // 3.5 with the view open against 3.7 once it is closed. The tolerance of 0.15 is smaller than
    // the difference of 0.2, so the nominal speeds stay distinguishable.
    EXPECT_NEAR(body().velocity().z, 3.5f, 0.15f);

    click("openMenu");  // the bulldozer view's way back
    click("closeMenu");
    EXPECT_FALSE(Bulldozer::BulldozerOn);
    // Full deflection would mean 15 units a second if the stick still counted, far from the 3.7
    // expected below.
    stick("JoystickMove").hold(0, 1);  // ignored now
    step(5);
    EXPECT_NEAR(body().velocity().z, 3.7f, 0.15f);
    EXPECT_NEAR(body().velocity().x, 0, 0.05f);

    openBulldozer();
    // The stick was still held from the closed view and would drive the bulldozer now that its
    // view is open again.
    stick("JoystickMove").release();
    click("autoMoveButton");
    EXPECT_FALSE(component().autoMove);
    EXPECT_EQ(autoMoveSprite(), "autoMoveOff");
}

TEST_F(BulldozerDriving, TheTurningJoystickYawsTwoAndAHalfDegreesAStepAtFullDeflection) {
    openBulldozer();
    place({0, 0.02f, -10});
    step();
    stick("JoystickTurn").hold(1, 0);
    step(10);
    // 10 steps of 2.5 degrees. The second hold turns back by 0.4 * 2.5 = 1 degree a step, so five
    // steps lead from 25 to 20.
    EXPECT_NEAR(yaw(), 25, 1e-2);
    stick("JoystickTurn").hold(-0.4f, 0);
    step(5);
    EXPECT_NEAR(yaw(), 20, 1e-2);
    // Turning is only ever about its own up axis.
    EXPECT_NEAR(glm::dot(dozer().transform().up(), axis::up), 1, 1e-5);
}

// Positions just past each limit send it back to the start; the limits themselves are inside.
TEST_F(BulldozerDriving, LeavingTheArenaPutsItBackAtTheStartStoppedWithAutoMoveOff) {
    struct Case {
        Vec3 at;
        bool reset;
    };
    // The limits are x from -35 to 35, y from -0.15 to 5 and z from -43 to 35. Each pair tests a
    // value 0.01 beyond a limit and the limit itself, with the other two coordinates well inside.
    const Case cases[] = {
        {{0, 1, -43.01f}, true}, {{0, 1, -43}, false}, {{35.01f, 1, 0}, true}, {{35, 1, 0}, false},
        {{-35.01f, 1, 0}, true}, {{-35, 1, 0}, false}, {{0, -0.16f, 0}, true}, {{0, -0.15f, 0}, false},
        {{0, 5.01f, 0}, true},   {{0, 5, 0}, false},   {{0, 1, 35.01f}, true}, {{0, 1, 35}, false},
    };
    openBulldozer();
    for (const Case& c : cases) {
        // Auto move has to be on before each case, because its going off is the sign of a reset. A
        // case without a reset leaves it on, and a second click would switch it off, hence the
        // condition.
        if (!component().autoMove) click("autoMoveButton");
        // The yaw of 30 degrees makes it visible that a reset also restores the rotation.
        place(c.at, 30);
        step();  // the check reads the position that was set, before the physics moves it
        EXPECT_EQ(component().autoMove, !c.reset) << c.at.x << " " << c.at.y << " " << c.at.z;
        if (c.reset) {
            EXPECT_NEAR(glm::length(pos(dozer()) - Bulldozer::kStartPosition), 0, 0.01f) << c.at.z;
            EXPECT_NEAR(angleBetween(dozer().transform().rotation(), identityQuat()), 0, 1e-3);
            EXPECT_EQ(autoMoveSprite(), "autoMoveOff");
        } else {
            // One step of crawling or falling may move it a little, while a reset would carry it
            // much farther than half a unit.
            EXPECT_LT(glm::length(pos(dozer()) - c.at), 0.5f) << c.at.x << " " << c.at.y << " " << c.at.z;
        }
    }
}

TEST_F(BulldozerDriving, TheCameraButtonCyclesThroughItsThreePlacesAndLogsThem) {
    openBulldozer();
    // Opening the view may have logged lines already; the comparison covers the lines added after
    // this point.
    const std::size_t before = engine.log().lines().size();
    const Vec3 places[] = {{0, 7, -12}, {0, 17, -19}, {0, 1.7f, -0.55f}, {0, 7, -12}};
    // It begins in mode 1, the cab. Three clicks pass through 2 and 0 back to 1, and the fourth
    // shows that the cycle repeats. The logged names follow the places: mode 2 is Pos2, 0 is Pos3
    // and 1 is Pos1.
    const int modes[] = {2, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        click("switchCam");
        EXPECT_EQ(objects.bulldozerCamera->transform().localPosition(), places[i]);
        EXPECT_EQ(component().cameraMode, modes[i]);
    }
    std::vector<std::string> logged;
    for (const auto& line : engine.log().linesSince(before)) logged.push_back(line.text);
    EXPECT_EQ(logged, (std::vector<std::string>{"Pos2", "Pos3", "Pos1", "Pos2"}));
    component().cameraMode = 5;  // no place of its own: the button does nothing
    click("switchCam");
    EXPECT_EQ(objects.bulldozerCamera->transform().localPosition(), places[3]);
}

TEST_F(BulldozerDriving, ItShovesARowOfPiecesAheadAndTopplesATower) {
    std::vector<GameObject*> row;
    // Five pieces side by side at x -2 to 2, across the path of the bulldozer, which starts at z
    // -42.5. The tower stands 5 units behind them, 3 units tall with its centre at 1.5.
    for (int i = 0; i < 5; ++i) row.push_back(&piece({-2.0f + float(i), 0.5f, -30}));
    GameObject& tower = piece({0, 1.5f, -25}, {1, 3, 1});
    // The pieces come to rest first, so the tilt measured later comes from the push.
    seconds(1);
    openBulldozer();
    stick("JoystickMove").hold(0, 0.5f);  // 7.5 units a second
    step(150);                            // three seconds: 22.5 units, well past both
    int shoved = 0;
    // The row began at z -30, so a piece counts when it has been carried more than 10 units. Three
    // of the five are enough.
    for (GameObject* p : row) shoved += pos(*p).z > -20;
    EXPECT_GE(shoved, 3);
    EXPECT_GT(angleBetween(tower.transform().rotation(), identityQuat()), 45);
    // Unhindered it would reach about -42.5 + 22.5 = -20, which leaves 2 units for what the pieces
    // cost it.
    EXPECT_GT(pos(dozer()).z, -22);  // not held up by them
}

TEST_F(BulldozerDriving, ReducedParticlesHideTheSmokeAndTheLight) {
    // Checked on a fresh bulldozer for each stored value; only exactly 1 means reduced.
    for (int stored : {0, 1, 2}) {
        // Set before the bulldozer is built, so the value is in place from its first frame.
        SettingsPreferences::reducedParticles = stored;
        // A separate set of objects keeps the fixture's own bulldozer out of the check; the new
        // one shares the existing interface, which is not built again here.
        PlaySceneObjects more;
        engine.beginBatch();
        more.bulldozerInterface = objects.bulldozerInterface;
        buildBulldozerPart(engine, more);
        wireBulldozerPart(engine, more);
        engine.endBatch();
        frames(1);
        Bulldozer& b = *more.bulldozer->getComponent<Bulldozer>();
        // The value 2 keeps both effects on, which a plain test for non-zero would get wrong.
        EXPECT_EQ(b.SmokeEffect->activeSelf(), stored != 1) << stored;
        EXPECT_EQ(b.LightEffect->activeSelf(), stored != 1) << stored;
        EXPECT_EQ(b.SmokeEffect->name(), "SmokeEffect");
    }
}

}  // namespace
}  // namespace rubble
