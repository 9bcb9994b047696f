// The earthquake shaking the ground around its rest position with the rumble, and the pivot easing the
// ground into the tilt of its sliders; the pieces on it react through the physics alone.
#include <cmath>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Scripts/PlayScene/Weapons/Pivot.h"
#include "game/Scripts/PlayScene/Weapons/SeismicVibration.h"
#include "game/scenes/play/QuakePanels.h"
#include "tests/game/PlayScene/PlayPartsFixture.h"

namespace rubble {
namespace {

using testing::PlayPartsFixture;

class QuakeAndPivot : public PlayPartsFixture {
  public:
    void SetUp() override {
        engine.random().seed(7);
        build({buildQuakePanels}, {wireQuakePanels});
        rest = pos(ground());
    }
    // The panels' controls, found even while their panel is hidden.
    Toggle& quakeSwitch() {
        return *objects.earthquakeUI->findChild("buttonDeclencher")->getComponent<Toggle>();
    }
    Slider& slider(const char* name) {
        GameObject* o = objects.earthquakeUI->findChild(name);
        if (!o) o = objects.pivotUI->findChild(name);
        return *o->getComponent<Slider>();
    }
    // Steps one frame of one physics step (the fixed step is 0.02 s).
    void step() { engine.frame(0.02f); }
    // Share of the way from level to the target tilt.
    float tiltShare(Quat target) const {
        return angleBetween(identityQuat(), objects.ground->transform().rotation()) /
               angleBetween(identityQuat(), target);
    }

    Vec3 rest;
};

TEST_F(QuakeAndPivot, SwitchedOnAtIntensityZeroTheGroundStaysButTheRumblePlays) {
    slider("IntensitySlider").setValue(0);
    quakeSwitch().setIsOn(true);
    for (int i = 0; i < 20; ++i) {
        step();
        ASSERT_EQ(pos(ground()), rest) << "step " << i;
    }
    EXPECT_EQ(sounds(), std::vector<std::string>{"Seisme"});  // one continuous rumble
}

TEST_F(QuakeAndPivot, AtIntensityOneEveryStepStaysInItsBoxAndSwitchingOffPutsItBackAndStopsTheRumble) {
    slider("IntensitySlider").setValue(1);  // the top of the slider
    quakeSwitch().setIsOn(true);
    float largestX = 0, largestY = 0;
    for (int i = 0; i < 200; ++i) {
        step();
        const Vec3 d = pos(ground()) - rest;
        ASSERT_LE(std::abs(d.x), 0.35f + 1e-5f) << "step " << i;
        ASSERT_LE(std::abs(d.z), 0.35f + 1e-5f) << "step " << i;
        ASSERT_LE(std::abs(d.y), 0.75f + 1e-5f) << "step " << i;
        largestX = std::max(largestX, std::abs(d.x));
        largestY = std::max(largestY, std::abs(d.y));
    }
    // It really shakes, over most of its range, and more up and down than sideways.
    EXPECT_GT(largestX, 0.3f);
    EXPECT_GT(largestY, 0.65f);
    EXPECT_EQ(engine.find("Ground")->getComponent<SeismicVibration>()->vibrationIntensity, 1);

    quakeSwitch().setIsOn(false);
    step();
    EXPECT_EQ(pos(ground()), rest);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Seisme", "SeismeStop"}));
    step();
    EXPECT_EQ(sounds().size(), 2u);  // stopping an idle rumble again does nothing
}

TEST_F(QuakeAndPivot, TheQuakeGoesOnWhileItsPanelIsHidden) {
    quakeSwitch().setIsOn(true);
    objects.earthquakeUI->setActive(false);  // another weapon selected
    int moved = 0;
    for (int i = 0; i < 20; ++i) {
        step();
        moved += pos(ground()) != rest;
    }
    EXPECT_GT(moved, 15);
    quakeSwitch().setIsOn(false);
    step();
    EXPECT_EQ(pos(ground()), rest);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Seisme", "SeismeStop"}));
}

TEST_F(QuakeAndPivot, ThePivotEasesIntoTheTiltAndBackToLevel) {
    const Quat target = fromEuler(20, 0, -10);
    slider("rotationXSlider").setValue(20);
    slider("rotationZSlider").setValue(10);
    seconds(1);
    // Each frame closes dt x 0.5 of what is left: after one second 1 - e^-0.5 of the way.
    EXPECT_NEAR(tiltShare(target), 1 - std::exp(-0.5f), 0.01f);
    seconds(20);
    EXPECT_LT(angleBetween(objects.ground->transform().rotation(), target), 0.05f);
    EXPECT_EQ(objects.ground->getComponent<Pivot>()->desiredRotation, target);

    slider("rotationXSlider").setValue(0);
    slider("rotationZSlider").setValue(0);
    seconds(1);
    const float left = angleBetween(identityQuat(), objects.ground->transform().rotation());
    EXPECT_NEAR(left / angleBetween(identityQuat(), target), std::exp(-0.5f), 0.01f);
    seconds(20);
    EXPECT_LT(angleBetween(identityQuat(), objects.ground->transform().rotation()), 0.05f);
}

TEST_F(QuakeAndPivot, WhileTheGameIsPausedThePlatformStandsStill) {
    slider("rotationXSlider").setValue(30);
    seconds(0.5);
    const Quat before = objects.ground->transform().rotation();
    engine.time().timeScale = 0;
    seconds(1);
    EXPECT_EQ(objects.ground->transform().rotation(), before);
}

// The pieces respond to the moved ground through the physics alone.
TEST_F(QuakeAndPivot, PiecesOnTheGroundAreShakenAndTippedOver) {
    struct Case {
        const char* name;
        std::function<void(QuakeAndPivot&)> act;
    };
    const Case cases[] = {
        {"quake", [](QuakeAndPivot& t) { t.quakeSwitch().setIsOn(true); }},
        {"pivot", [](QuakeAndPivot& t) { t.slider("rotationZSlider").setValue(30); }},
    };
    for (const Case& c : cases) {
        GameObject& tower = piece({5, 1.5f, 5}, {1, 3, 1});
        seconds(2);  // settles on the ground
        ASSERT_NEAR(pos(tower).y, 1.5f, 0.05f) << c.name;
        const Vec3 start = pos(tower);
        c.act(*this);
        seconds(4);
        EXPECT_GT(glm::length(pos(tower) - start), 0.5f) << c.name;
        // Knocked or tipped over: no longer standing upright.
        EXPECT_GT(angleBetween(tower.transform().rotation(), ground().transform().rotation()), 10) << c.name;
        quakeSwitch().setIsOn(false);
        slider("rotationZSlider").setValue(0);
        engine.destroyImmediate(tower);
        seconds(12);
    }
}

}  // namespace
}  // namespace rubble
