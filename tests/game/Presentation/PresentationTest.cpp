// What dresses a scene by the player's settings: sky box, ground, shadows, the frame-rate counter and the
// sliders' colour feedback.
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/FPScounter.h"
#include "game/Scripts/Others/SliderColorChanger.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/groundChange.h"
#include "game/Scripts/shadowEnabler.h"
#include "game/Scripts/skyBoxChange.h"
#include "tests/game/GameFixture.h"

#include <set>

namespace rubble {
namespace {

using testing::GameFixture;

// Opens a game scene with chosen preferences, then reads back what its components did to the sky,
// ground, shadows, frame-rate text and slider fills. Settings reach the components in two ways:
// through the stored preferences written before the scene starts, or through the static values in
// SettingsPreferences, which take effect here once an update method is called. Results are read
// from the live scene by object name, so a renamed object breaks the lookups. Game time advances
// by stepping frames explicitly.
class Presentation : public GameFixture {
  public:
    // The preferences are written before the start so that the scene's components find them. A
    // failed ASSERT returns from this helper only, so the calling test body still carries on.
    void open(const char* scene, const nlohmann::json& prefs = nlohmann::json::object()) {
        writePrefs(prefs);
        ASSERT_TRUE(startGame(engine, scene));
        frames(1);
    }
    const std::string& sky() { return RenderSettings::of(engine).skybox->name; }
    const std::string& groundMaterial() {
        return engine.find("Ground")->getComponent<MeshRenderer>()->sharedMaterial()->name;
    }
    // Active or not (the counter's text is written even while its panel is hidden).
    GameObject* anyNamed(const std::string& name) {
        for (GameObject* o : engine.allObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    std::string fpsText() { return anyNamed("fpsText")->getComponent<Text>()->text; }
    template <class T>
    T& presentation() {
        return *engine.find("Presentation")->getComponent<T>();
    }
};

TEST_F(Presentation, TheScenesWithAGroundWearTheStoredSkyGroundAndShadows) {
    for (const char* scene : {"PlayScene", "LevelEditor"}) {
        SCOPED_TRACE(scene);
        open(scene, {{"skyBoxV2", 3}, {"ground", 10}, {"reducedParticles", 1}});
        EXPECT_EQ(sky(), "Sky_StarryNight");
        EXPECT_EQ(groundMaterial(), "Ground Lava rock");
        EXPECT_EQ(engine.find("Directional Light")->getComponent<Light>()->shadows, LightShadows::None);
    }
}

// Indexes outside the choices leave the scene as it is, at start and on a later update.
TEST_F(Presentation, IndexesOutsideTheChoicesChangeNothing) {
    open("PlayScene", {{"skyBoxV2", 2}, {"ground", 4}});
    // 10 is the first index past the last sky, 9, which is applied at the end of this test. The
    // stored sky 2 is Sky_Dusk, so seeing that name again means nothing changed.
    for (int sky : {10, -1, 1000}) {
        SettingsPreferences::skyBox = sky;
        presentation<skyBoxChange>().updateSky();
        // The loop variable hides the fixture's method of the same name, hence the explicit this.
        EXPECT_EQ(this->sky(), "Sky_Dusk") << sky;
    }
    for (int ground : {11, -1}) {
        SettingsPreferences::ground = ground;
        presentation<groundChange>().updateGround();
        EXPECT_EQ(groundMaterial(), "Ground Clay") << ground;
    }
    // A valid index after the refused ones shows that the updater still works, so the unchanged
    // sky above was a refusal.
    SettingsPreferences::skyBox = 9;
    presentation<skyBoxChange>().updateSky();
    EXPECT_EQ(sky(), "Sky_Arctic");
}

TEST_F(Presentation, EveryGroundChoiceIsAMaterialOfItsOwn) {
    open("PlayScene");
    std::set<std::string> names;
    for (int g = 0; g <= 10; ++g) {
        SettingsPreferences::ground = g;
        presentation<groundChange>().updateGround();
        names.insert(groundMaterial());
    }
    // The set drops duplicates, so 11 names for indexes 0 to 10 means no two choices share a
    // material.
    EXPECT_EQ(names.size(), 11u);
}

TEST_F(Presentation, ShadowsAreSoftUnlessReducedEffectsIsExactlyOne) {
    // The values on either side of 1 both keep soft shadows, so the setting is not treated as a
    // plain non-zero flag.
    for (int reduced : {0, 2}) {
        open("PlayScene", {{"reducedParticles", reduced}});
        EXPECT_EQ(engine.find("Directional Light")->getComponent<Light>()->shadows, LightShadows::Soft)
            << reduced;
    }
}

TEST_F(Presentation, AShadowSwitchWithoutALightSaysSoInFrenchOnce) {
    open("PlayScene");
    const std::string error =
        "Le script GestionOmbres doit être placé sur un objet avec une composante Light attachée.";
    GameObject& stray = engine.createObject("Stray");
    stray.addComponent<shadowEnabler>();
    // Several frames are run so that a message repeated on every update would push the count above
    // one.
    frames(3);
    EXPECT_EQ(engine.log().count(error), 1u);
    EXPECT_EQ(stray.getComponent<shadowEnabler>()->lumiere.get(), nullptr);
    EXPECT_EQ(engine.find("Directional Light")->getComponent<Light>()->shadows, LightShadows::Soft);
}

TEST_F(Presentation, TheCounterStartsAtAboutTenTimesTheRateAndSettles) {
    open("PlayScene", {{"fpsCounter", 1}});
    // The scene's first frame already ran once; a fresh counter shows the first frame's tenfold rate.
    presentation<FPScounter>().deltaTime = 0;
    frames(1);
    EXPECT_EQ(fpsText(), "600 FPS");
    frames(100);
    // stoi stops at the space, so "60 FPS" reads as 60.
    const int rate = std::stoi(fpsText());
    EXPECT_GE(rate, 60);
    EXPECT_LE(rate, 61);
    EXPECT_TRUE(engine.find("panelFPS"));
}

TEST_F(Presentation, WhilePausedTheCounterHoldsARateAndNeverDividesByZero) {
    open("PlayScene");
    engine.time().timeScale = 0;
    // With the time scale at 0 a frame adds no game time, so the zeroed value stays zero and the
    // text has to cope with a zero divisor.
    presentation<FPScounter>().deltaTime = 0;
    frames(5);
    EXPECT_EQ(fpsText(), "0 FPS");
    engine.time().timeScale = 1;
    frames(200);
    const std::string running = fpsText();
    engine.time().timeScale = 0;
    // If paused frames were averaged in as zero time, this many would visibly shift the rate.
    frames(500);
    EXPECT_EQ(fpsText(), running);
}

TEST_F(Presentation, TheCounterPanelFollowsTheSettingWhenTheSceneStarts) {
    open("PlayScene", {{"fpsCounter", 0}});
    EXPECT_FALSE(anyNamed("panelFPS")->activeSelf());
    EXPECT_NE(fpsText().find(" FPS"), std::string::npos);
}

// Normalized slider positions and the colour each gives, with the default colours.
TEST_F(Presentation, TheSliderFillIsGreenThenOrangeThenRed) {
    // This changer belongs to no scene object, so the test parses the three colours itself before
    // asking for any.
    SliderColorChanger c;
    c.greenColor = SliderColorChanger::parseHex(c.greenColorHex);
    c.orangeColor = SliderColorChanger::parseHex(c.orangeColorHex);
    c.redColor = SliderColorChanger::parseHex(c.redColorHex);
    EXPECT_EQ(c.greenColor, Color(0x66 / 255.0f, 0xfa / 255.0f, 0xb5 / 255.0f, 1));
    // Each limit belongs to the lower colour: 0.36 is still green and 0.7 still orange, while
    // 0.0001 more moves on to the next.
    const struct {
        float at;
        Color expected;
    } cases[] = {{0, c.greenColor},     {0.36f, c.greenColor}, {0.3601f, c.orangeColor},
                 {0.7f, c.orangeColor}, {0.7001f, c.redColor}, {1, c.redColor}};
    for (const auto& k : cases) EXPECT_EQ(c.colorFor(k.at), k.expected) << k.at;
    // A missing hash, a digit too few or a non-hex character gives opaque white rather than an
    // error.
    for (const char* bad : {"66fab5", "#66fab", "#66fabz", ""})
        EXPECT_EQ(SliderColorChanger::parseHex(bad), Color(1, 1, 1, 1)) << bad;
}

TEST_F(Presentation, AColouredSliderRecoloursItsFillAsItMoves) {
    open("PlayScene");
    // The quake panel shows when the earthquake is chosen; its slider is coloured from then on.
    anyNamed("earthquakeUI")->setActive(true);
    frames(1);
    Slider* slider = engine.find("IntensitySlider")->getComponent<Slider>();
    Image* fill = slider->gameObject().findChild("Fill Area/Fill")->getComponent<Image>();
    const SliderColorChanger& changer = *slider->gameObject().getComponent<SliderColorChanger>();
    EXPECT_EQ(fill->color, changer.orangeColor);  // 1 on 0..2
    // The maximum normalizes to 1, above 0.7, and the minimum to 0. No frame runs before the
    // checks, so the recolouring has to happen within setValue.
    slider->setValue(slider->maxValue());
    EXPECT_EQ(fill->color, changer.redColor);
    slider->setValue(slider->minValue());
    EXPECT_EQ(fill->color, changer.greenColor);
}

}  // namespace
}  // namespace rubble
