// The settings menu: the stored settings on its toggles and sliders, every change stored at once, the sky
// and ground shown behind it as they change, and the click when sounds come on.
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Scripts/SettingsMenu/TogglesManager.h"
#include "game/Scripts/SettingsPreferences.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

class SettingsMenu : public GameFixture {
  public:
    void open(const nlohmann::json& prefs = nlohmann::json::object()) {
        writePrefs(prefs);
        ASSERT_TRUE(startGame(engine, "SettingsMenu"));
        frames(1);
    }
    template <class T>
    T& widget(const char* name) {
        return *engine.find(name)->getComponent<T>();
    }
    TogglesManager& manager() { return *engine.findObjectOfType<TogglesManager>(); }
    const std::string& sky() { return RenderSettings::of(engine).skybox->name; }
    const std::string& groundMaterial() {
        return engine.find("Ground")->getComponent<MeshRenderer>()->sharedMaterial()->name;
    }
};

TEST_F(SettingsMenu, ShowsTheStoredSettingsAndASoundsValueOfTwoAsOff) {
    open({{"fpsCounter", 0}, {"sounds", 2}, {"reducedParticles", 1}, {"skyBoxV2", 6}, {"ground", 8}});
    EXPECT_FALSE(widget<Toggle>("toggleFPS").isOn());
    EXPECT_FALSE(widget<Toggle>("toggleSounds").isOn());
    EXPECT_TRUE(widget<Toggle>("toggleReducedParticles").isOn());
    EXPECT_EQ(widget<Slider>("skyBoxSlider").value(), 6);
    EXPECT_EQ(widget<Slider>("groundSlider").value(), 8);
    EXPECT_EQ(sky(), "Sky_Desert");
    EXPECT_EQ(groundMaterial(), "Ground Moss");
    EXPECT_TRUE(sounds().empty());  // opening the menu plays nothing
}

TEST_F(SettingsMenu, TurningSoundsOnPlaysMenuOnceAndOffPlaysNothing) {
    open({{"sounds", 0}});
    widget<Toggle>("toggleSounds").setIsOn(true);
    EXPECT_EQ(soundCount("Menu"), 1);
    EXPECT_EQ(SettingsPreferences::sounds, 1);
    EXPECT_EQ(readPrefs()["sounds"], 1);
    widget<Toggle>("toggleSounds").setIsOn(false);
    EXPECT_EQ(soundCount("Menu"), 1);
    EXPECT_EQ(sounds().size(), 1u);
    EXPECT_EQ(readPrefs()["sounds"], 0);
}

// The interface switches: shown as stored, each press stored at once and given to the engine (the size of
// the interface and the hand), reduce motion kept for the explosions to read and the wreck counter for the
// play screen.
TEST_F(SettingsMenu, TheInterfaceSwitchesAreStoredAndTakeEffectAtOnce) {
    open({{"largeInterface", 1}, {"leftHanded", 0}, {"reduceMotion", 0}, {"wreckCounter", 1}});
    EXPECT_TRUE(widget<Toggle>("toggleLargeInterface").isOn());
    EXPECT_TRUE(widget<Toggle>("toggleWreckCounter").isOn());
    EXPECT_FALSE(widget<Toggle>("toggleLeftHanded").isOn());
    EXPECT_FLOAT_EQ(engine.interfaceSize(), SettingsPreferences::kLargeInterface);
    widget<Toggle>("toggleLargeInterface").setIsOn(false);
    widget<Toggle>("toggleLeftHanded").setIsOn(true);
    widget<Toggle>("toggleReduceMotion").setIsOn(true);
    widget<Toggle>("toggleWreckCounter").setIsOn(false);
    EXPECT_FLOAT_EQ(engine.interfaceSize(), 1);
    EXPECT_TRUE(engine.leftHanded());
    EXPECT_EQ(SettingsPreferences::reduceMotion, 1);
    const nlohmann::json stored = readPrefs();
    EXPECT_EQ(stored["largeInterface"], 0);
    EXPECT_EQ(stored["leftHanded"], 1);
    EXPECT_EQ(stored["reduceMotion"], 1);
    EXPECT_EQ(stored["wreckCounter"], 0);
    EXPECT_EQ(SettingsPreferences::wreckCounter, 0);
}

// Slider values are taken to the nearest whole number, halves to the even one.
TEST_F(SettingsMenu, SkyAndGroundRoundHalvesToEvenAndShowAtOnce) {
    open();
    const struct {
        float value;
        int sky;
        const char* skyName;
    } cases[] = {
        {4.5f, 4, "Sky_Overcast"}, {5.5f, 6, "Sky_Desert"}, {2.4f, 2, "Sky_Dusk"}, {8.6f, 9, "Sky_Arctic"}};
    for (const auto& c : cases) {
        manager().skyBoxUpdate(c.value);
        EXPECT_EQ(SettingsPreferences::skyBox, c.sky) << c.value;
        EXPECT_EQ(readPrefs()["skyBoxV2"], c.sky);
        EXPECT_EQ(sky(), c.skyName);
    }
    manager().groundUpdate(2.5f);
    EXPECT_EQ(SettingsPreferences::ground, 2);
    EXPECT_EQ(groundMaterial(), "Ground Concrete");
    // An index beyond the choices is stored as it is and shows nothing new.
    manager().groundUpdate(11);
    EXPECT_EQ(readPrefs()["ground"], 11);
    EXPECT_EQ(groundMaterial(), "Ground Concrete");
}

TEST_F(SettingsMenu, TheSlidersFillTurnsRedTowardsTheEndOfTheRange) {
    open();
    Slider& sky = widget<Slider>("skyBoxSlider");
    Image& fill = *sky.gameObject().findChild("Fill Area/Fill")->getComponent<Image>();
    const Color green = fill.color;
    sky.setValue(9);
    EXPECT_NE(fill.color, green);
    EXPECT_EQ(fill.color, Color(0xfa / 255.0f, 0x66 / 255.0f, 0x7f / 255.0f, 1));
    EXPECT_EQ(engine.find("skyBoxSliderValue")->getComponent<Text>()->text, "Arctic");
}

TEST_F(SettingsMenu, AChangeIsStillThereAfterARestart) {
    open();
    widget<Toggle>("toggleFPS").setIsOn(false);
    widget<Toggle>("toggleReducedParticles").setIsOn(true);
    widget<Slider>("skyBoxSlider").setValue(7);
    widget<Slider>("groundSlider").setValue(3);
    // A new start of the game: the store read afresh from its file, the copies reset and loaded again.
    resetCrossSceneStatics();
    Services::install(engine, prefsPath(), dataPath());
    ASSERT_TRUE(startGame(engine, "PlayScene"));
    frames(1);
    EXPECT_EQ(SettingsPreferences::fpsCounter, 0);
    EXPECT_EQ(SettingsPreferences::reducedParticles, 1);
    EXPECT_EQ(SettingsPreferences::skyBox, 7);
    EXPECT_EQ(SettingsPreferences::ground, 3);
    EXPECT_EQ(sky(), "Sky_AlienGreen");
    EXPECT_EQ(groundMaterial(), "Ground Asphalt");
}

}  // namespace
}  // namespace rubble
