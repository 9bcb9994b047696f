// The physics settings (mass and falling speed of every piece, applied at scene start and when the panel
// closes) and the play menu's four views, pause and camera swap.
#include <cmath>

#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/PlayScene/Bulldozer.h"
#include "game/Scripts/PlayScene/MenuToggle.h"
#include "game/Scripts/PlayScene/Settings.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/play/PlayMenu.h"
#include "tests/game/PlayScene/PlayPartsFixture.h"

namespace rubble {
namespace {

using testing::PlayPartsFixture;

// A bulldozer, its camera and its platform, enough for the menu to switch them.
void standInBulldozer(Engine& engine, PlaySceneObjects& objects) {
    GameObject& platform = engine.createObject("bulldozerPlatform");
    GameObject& bulldozer = engine.createObject("Bulldozer");
    GameObject& camera = engine.createObject("bulldozerCamera", &bulldozer);
    camera.addComponent<Camera>().depth = 1;
    objects.bulldozer = bulldozer;
    objects.bulldozerCamera = camera;
    objects.bulldozerPlatform = platform;
}

class SettingsAndMenu : public PlayPartsFixture {
  public:
    void SetUp() override {
        withCanvas = false;
        build({buildPlayMenu, standInBulldozer}, {wirePlayMenu});
    }
    // The first object of that name under a view, shown or not.
    GameObject& under(const ObjectRef& root, const char* name) {
        GameObject* found = nullptr;
        std::function<void(GameObject&)> search = [&](GameObject& o) {
            if (!found && o.name() == name) found = &o;
            for (GameObject* c : o.children()) search(*c);
        };
        search(*root);
        EXPECT_TRUE(found) << name;
        return *found;
    }
    void click(const char* name) {
        Button* b = engine.find(name) ? engine.find(name)->getComponent<Button>() : nullptr;
        ASSERT_TRUE(b) << "no shown button " << name;
        ASSERT_TRUE(b->click()) << name;
    }
    Slider& slider(const char* name) {
        return *under(objects.settingsInterface, name).getComponent<Slider>();
    }
    std::string text(const char* name) {
        return under(objects.settingsInterface, name).getComponent<Text>()->text;
    }
    static Rigidbody& body(GameObject& o) { return *o.getComponent<Rigidbody>(); }
    Camera& mainCam() { return *objects.mainCamera->getComponent<Camera>(); }
    Camera& bulldoCam() { return *objects.bulldozerCamera->getComponent<Camera>(); }
};

TEST_F(SettingsAndMenu, AFreshStartShowsMassOneAndNormalFallingOnThePlayView) {
    EXPECT_EQ(Settings::targetMass, 1.0f);
    EXPECT_EQ(Settings::fallingSpeed, 4);
    EXPECT_TRUE(objects.playInterface->activeSelf());
    EXPECT_FALSE(objects.menuInterface->activeSelf());
    EXPECT_FALSE(objects.settingsInterface->activeSelf());
    EXPECT_FALSE(objects.bulldozerInterface->activeSelf());
    EXPECT_FALSE(objects.bulldozerPlatform->activeSelf());
    EXPECT_TRUE(mainCam().enabled());
    EXPECT_FALSE(bulldoCam().enabled());
    click("openMenu");
    click("openSettings");
    frames(1);
    EXPECT_EQ(text("massText"), "1");
    EXPECT_EQ(text("fallingText"), "Normal");
    EXPECT_EQ(slider("fallingSlider").value(), 4);
    EXPECT_EQ(slider("massSlider").value(), 1);
}

TEST_F(SettingsAndMenu, TheMassSliderKeepsTwoDecimalsAndSnapsToOneNearOne) {
    // Slider value, then the mass, the slider and the text that follow.
    struct Case {
        float value;
        float mass;
        float sliderAfter;
        const char* text;
    };
    const Case cases[] = {
        {0.9f, 1, 1, "1"},
        {0.86f, 1, 1, "1"},
        {1.14f, 1, 1, "1"},
        {0.85f, 0.85f, 0.85f, "0.85"},
        {1.15f, 1.15f, 1.15f, "1.15"},
        {0.125f, 0.12f, 0.125f, "0.12"},
        {0.135f, 0.14f, 0.135f, "0.14"},
        {2.5f, 2.5f, 2.5f, "2.5"},
        {10, 10, 10, "10"},
    };
    click("openMenu");
    click("openSettings");
    for (const Case& c : cases) {
        slider("massSlider").setValue(5);  // somewhere else first, so that the next value is a change
        slider("massSlider").setValue(c.value);
        EXPECT_EQ(Settings::targetMass, c.mass) << c.value;
        EXPECT_EQ(slider("massSlider").value(), c.sliderAfter) << c.value;
        EXPECT_EQ(text("massText"), c.text) << c.value;
    }
    // The text follows the locale's decimal separator.
    NumberFormat::setCurrent(NumberFormat(",", ".", "-"));
    slider("massSlider").setValue(2.25f);
    NumberFormat::resetCurrent();
    EXPECT_EQ(text("massText"), "2,25");
}

TEST_F(SettingsAndMenu, TheFallingSpeedRoundsHalfToEvenAndNamesItsRow) {
    const std::pair<float, const char*> cases[] = {
        {0, "None"},      {1, "Very slow"}, {2, "Slow"},    {2.5f, "Slow"}, {3, "Slower"},
        {3.5f, "Normal"}, {4, "Normal"},    {1.5f, "Slow"}, {7, "Unknown"}, {-1, "Unknown"},
    };
    click("openMenu");
    click("openSettings");
    Settings& settings = *objects.settingsInterface->getComponent<Settings>();
    for (auto [value, name] : cases) {
        settings.updateFalling(value);
        EXPECT_EQ(Settings::getFallingName(), name) << value;
        EXPECT_EQ(text("fallingText"), name) << value;
    }
    slider("fallingSlider").setValue(0);
    slider("fallingSlider").setValue(2.5f);  // the whole-number slider rounds it itself
    EXPECT_EQ(Settings::fallingSpeed, 2);
    EXPECT_EQ(text("fallingText"), "Slow");
}

TEST_F(SettingsAndMenu, SlidersChangeNoPieceUntilThePanelClosesThenNoneLetsThemFloat) {
    GameObject& resting = piece({0, 0.5f, 0});
    GameObject& high = piece({5, 6, 5});
    body(high).setUseGravity(false);  // held up until the settings are applied
    frames(1);
    click("openMenu");
    click("openSettings");
    slider("massSlider").setValue(2.5f);
    slider("fallingSlider").setValue(0);
    frames(5);
    for (GameObject* p : {&resting, &high}) EXPECT_EQ(body(*p).mass(), 1);
    EXPECT_TRUE(body(resting).useGravity());

    click("closeSettings");
    body(high).setUseGravity(true);  // the settings apply to every piece when the panel closes ...
    Settings::updatePhysics();       // ... and again at any later update
    for (GameObject* p : {&resting, &high}) {
        EXPECT_EQ(body(*p).mass(), 2.5f);
        EXPECT_FALSE(body(*p).useGravity());
        EXPECT_EQ(body(*p).drag(), 0);
    }
    // Closing the settings went back to the pause menu they were opened from; resume to let time run.
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(objects.menuInterface->activeSelf());
    EXPECT_FALSE(objects.playInterface->activeSelf());
    click("closeMenu");
    seconds(1);
    EXPECT_NEAR(pos(high).y, 6, 1e-3);  // floats
}

TEST_F(SettingsAndMenu, AFallingSpeedOutsideTheTableSetsTheMassOnly) {
    GameObject& p = piece({0, 0.5f, 0});
    body(p).setDrag(8);
    body(p).setUseGravity(false);
    Settings::targetMass = 3;
    Settings::fallingSpeed = 7;
    click("openMenu");
    click("openSettings");
    frames(1);  // the panel starts and shows the current values
    EXPECT_EQ(text("fallingText"), "Unknown");
    EXPECT_EQ(Settings::fallingSpeed, 7);
    click("closeSettings");
    EXPECT_EQ(body(p).mass(), 3);
    EXPECT_EQ(body(p).drag(), 8);
    EXPECT_FALSE(body(p).useGravity());
}

TEST_F(SettingsAndMenu, ThePauseMenuStopsTimeAndResumingSwitchesTheBulldozerOff) {
    GameObject& falling = piece({0, 10, 0});
    click("openMenu");
    click("openBulldozerInterface");
    EXPECT_TRUE(Bulldozer::BulldozerOn);
    click("openMenu");  // the bulldozer interface's own menu button
    EXPECT_EQ(engine.time().timeScale, 0);
    const Vec3 before = pos(falling);
    const double clock = engine.time().time;
    seconds(1);
    EXPECT_EQ(pos(falling), before);
    EXPECT_EQ(engine.time().time, clock);
    click("closeMenu");
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(Bulldozer::BulldozerOn);
    EXPECT_TRUE(mainCam().enabled());
    EXPECT_FALSE(bulldoCam().enabled());
    seconds(0.5);
    EXPECT_LT(pos(falling).y, before.y - 0.5f);
}

// What each view operation shows and switches, from a state where everything is the other way.
TEST_F(SettingsAndMenu, EachViewOperationSetsTheWholeView) {
    struct Case {
        const char* name;
        void (MenuToggle::*operation)();
        bool play, menu, settings, bulldozer, bulldozerOn, mainCam, bulldoCam;
        float timeScale;      // -1: left as it was
        bool menuWhenPaused;  // at time scale 0 the pause menu shows in place of the play interface
    };
    const Case cases[] = {
        {"closeMenu", &MenuToggle::closeMenu, true, false, false, false, false, true, false, 1, false},
        {"openMenu", &MenuToggle::openMenu, false, true, false, false, false, true, false, 0, false},
        {"openSettings", &MenuToggle::openSettings, true, false, true, false, false, true, false, -1, false},
        {"closeSettings", &MenuToggle::closeSettings, true, false, false, false, false, true, false, -1,
         true},
        {"openBulldozerInterface", &MenuToggle::openBulldozerInterface, false, false, false, true, true,
         false, true, 1, false},
    };
    MenuToggle& menu = *engine.find("PlayMenu")->getComponent<MenuToggle>();
    for (const Case& c : cases) {
        for (float startScale : {0.0f, 1.0f}) {
            for (const ObjectRef* v : {&objects.playInterface, &objects.menuInterface,
                                       &objects.settingsInterface, &objects.bulldozerInterface})
                (*v)->setActive(!(**v).activeSelf());
            objects.playInterface->setActive(!c.play);
            objects.menuInterface->setActive(!c.menu);
            objects.settingsInterface->setActive(!c.settings);
            objects.bulldozerInterface->setActive(!c.bulldozer);
            Bulldozer::BulldozerOn = !c.bulldozerOn;
            mainCam().setEnabled(!c.mainCam);
            bulldoCam().setEnabled(!c.bulldoCam);
            engine.time().timeScale = startScale;
            (menu.*c.operation)();
            const bool backToMenu = c.menuWhenPaused && startScale == 0;
            EXPECT_EQ(objects.playInterface->activeSelf(), c.play && !backToMenu) << c.name << startScale;
            EXPECT_EQ(objects.menuInterface->activeSelf(), c.menu || backToMenu) << c.name << startScale;
            EXPECT_EQ(objects.settingsInterface->activeSelf(), c.settings) << c.name;
            EXPECT_EQ(objects.bulldozerInterface->activeSelf(), c.bulldozer) << c.name;
            EXPECT_EQ(Bulldozer::BulldozerOn, c.bulldozerOn) << c.name;
            EXPECT_EQ(mainCam().enabled(), c.mainCam) << c.name;
            EXPECT_EQ(bulldoCam().enabled(), c.bulldoCam) << c.name;
            EXPECT_EQ(engine.time().timeScale, c.timeScale < 0 ? startScale : c.timeScale) << c.name;
        }
    }
    // Showing the bulldozer brings its platform and itself along; only a scene start hides the platform.
    objects.bulldozer->setActive(false);
    menu.openBulldozerInterface();
    EXPECT_TRUE(objects.bulldozer->activeSelf());
    EXPECT_TRUE(objects.bulldozerPlatform->activeSelf());
    menu.closeMenu();
    EXPECT_TRUE(objects.bulldozerPlatform->activeSelf());
}

TEST_F(SettingsAndMenu, RestartAndQuitWaitInThePauseMenuForTheSceneLoader) {
    click("openMenu");
    for (const ObjectRef* b : {&objects.reloadButton, &objects.quitLevelButton}) {
        ASSERT_TRUE(*b);
        EXPECT_TRUE((*b)->activeInHierarchy());
        EXPECT_FALSE((*b)->getComponent<Button>()->interactable());
    }
    EXPECT_EQ(objects.reloadButton->name(), "reload");
    EXPECT_EQ(objects.quitLevelButton->name(), "quitLevel");
}

// In the real play scene: a new level's pieces take the current values when the scene starts.
class SettingsInThePlayScene : public testing::GameFixture {};

TEST_F(SettingsInThePlayScene, ANewPlaySceneAppliesTheCurrentValuesToItsPieces) {
    SceneLoader::levelToLoad = 1;
    Settings::targetMass = 3;
    Settings::fallingSpeed = 2;  // "Slow"
    ASSERT_TRUE(startGame(engine, "PlayScene"));
    frames(1);
    const auto pieces = engine.findGameObjectsWithTag("element");
    ASSERT_FALSE(pieces.empty());
    for (GameObject* p : pieces) {
        Rigidbody& b = *p->getComponent<Rigidbody>();
        ASSERT_EQ(b.mass(), 3) << p->name();
        ASSERT_EQ(b.drag(), 8) << p->name();
        ASSERT_TRUE(b.useGravity()) << p->name();
    }
    // A paused scene left behind does not leave the next one paused.
    engine.time().timeScale = 0;
    engine.scenes().loadSceneImmediately("PlayScene");
    frames(1);
    EXPECT_EQ(engine.time().timeScale, 1);
}

}  // namespace
}  // namespace rubble
