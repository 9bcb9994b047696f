#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Scripts/SceneLoader.h"
#include "game/Scripts/SettingsMenu/InterfaceSettings.h"
#include "game/Scripts/SettingsMenu/TogglesManager.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/SoundVolumes.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/menus/MenuBackdrop.h"
#include "game/scenes/menus/MenuWidgets.h"
#include "game/scenes/presentation/ScenePresentation.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"
#include "game/scenes/widgets/Widgets.h"
#include "game/templates/GroundMaterials.h"
#include "game/templates/SkyPresets.h"

namespace rubble {

namespace {

using namespace widgets;

constexpr float kMargin = 30;
// The list's width fits across a portrait phone with the large interface (864 reference pixels).
constexpr float kPanelWidth = 800;
constexpr float kRowLeft = 40;
constexpr float kRowWidth = kPanelWidth - 2 * kRowLeft;
// A switch is 120 tall in a row kTouchSize tall: the rows' touch areas keep apart.
constexpr float kToggleHeight = 120;

// Within a row, from its top left.
Place row(float top, float height, float width = kRowWidth) {
    return {{0, 1}, {0, 1}, {kRowLeft, -top}, {width, height}};
}

// One row of the list, which lays it across its width.
GameObject& listRow(Engine& engine, GameObject& rows, const std::string& name, float height) {
    return uiObject(engine, rows, name, {{0, 1}, {0, 1}, {0, 0}, {kPanelWidth, height}});
}

void heading(Engine& engine, GameObject& rows, const std::string& name, const char* text) {
    GameObject& r = listRow(engine, rows, name, 110);
    label(engine, r, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -10}, {kPanelWidth, 90}}, text, kTitleSize,
          TextAlignment::MiddleCenter);
}

// A check box with its caption beside it; a press on the caption flips it too.
Toggle& captionedToggle(Engine& engine, GameObject& rows, const char* name, const std::string& caption,
                        bool on) {
    GameObject& r = listRow(engine, rows, std::string(name) + "Row", kTouchSize);
    Toggle& t = toggle(engine, r, name, row((kTouchSize - kToggleHeight) / 2, kToggleHeight), on);
    label(engine, t.gameObject(), "Label", {{0, 0.5f}, {0, 0.5f}, {120, 0}, {kRowWidth - 120, kToggleHeight}},
          caption);
    return t;
}

// An index outside the table gives an empty name instead of a read past its end. The plain
// signature lets it be passed as choiceSlider's nameOf.
const char* groundName(int index) {
    return index >= 0 && index < int(kGroundNames.size()) ? kGroundNames[std::size_t(index)] : "";
}

// A slider under a caption and the name of what it selects, which follows it.
Slider& choiceSlider(Engine& engine, GameObject& rows, const char* name, const char* caption, int count,
                     int value, const char* (*nameOf)(int)) {
    GameObject& r = listRow(engine, rows, std::string(name) + "Row", 180);
    label(engine, r, std::string(name) + "Label", row(0, 60), caption);
    Text& chosen = label(engine, r, std::string(name) + "Value", row(0, 60), nameOf(value), kFontSize,
                         TextAlignment::MiddleRight);
    Slider& s = slider(engine, r, name, row(55, 70), 0, float(count - 1), true, float(value));
    s.onValueChanged.addListener([text = Ref<Text>(&chosen), nameOf](float v) {
        if (text) text->text = nameOf(int(std::lround(v)));
    });
    colourSliderFill(engine, s);
    return s;
}

// A volume in percent: its caption on the left of the row, the slider beside it.
Slider& volumeSlider(Engine& engine, GameObject& rows, const char* name, const char* caption,
                     int32_t percent) {
    constexpr float kCaptionWidth = 200;
    constexpr float kTop = (kTouchSize - 70) / 2;
    GameObject& r = listRow(engine, rows, std::string(name) + "Row", kTouchSize);
    label(engine, r, std::string(name) + "Label", row(kTop, 70, kCaptionWidth), caption);
    return slider(engine, r, name,
                  {{0, 1}, {0, 1}, {kRowLeft + kCaptionWidth, -kTop}, {kRowWidth - kCaptionWidth, 70}}, 0,
                  100, true, float(percent));
}

}  // namespace

// The settings menu: the four switches, the sky and ground choices and the three volumes over a live view of
// the chosen sky and ground, and the way back to the main menu through the scene loader.
void buildSettingsMenuScene(Engine& engine) {
    const MenuBackdrop backdrop = buildMenuBackdrop(engine);
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    const ScenePresentation presentation =
        addScenePresentation(engine, backdrop.ground.get(), backdrop.light.get(), &canvas);

    SceneLoader& loader = widgets::buildSceneLoader(engine);
    menu_widgets::backButton(engine, canvas, loader);

    // Every setting in one list that scrolls where the screen is too short for it, showing whole rows.
    // Landscape: the list stands beside the back button and the sky and ground show past it. Portrait: it
    // hangs under the back button. Either way it takes the screen's height less its margins.
    GameObject& p = panel(engine, canvas, "SettingsPanel", {{0, 1}, {0, 1}, {0, 0}, {0, 0}});
    p.getComponent<Image>()->sprite = "";
    RectTransform& place = *p.getComponent<RectTransform>();
    place.anchorMin = {0, 0};
    place.anchorMax = {0, 1};
    place.pivot = {0, 1};
    place.anchoredPosition = {380, -kMargin};
    place.sizeDelta = {kPanelWidth, -2 * kMargin};
    place.portrait = Placement{{0.5f, 0}, {0.5f, 1}, {0.5f, 1}, {0, -180}, {kPanelWidth, -180 - kMargin}};
    ScrollView& list = scrollList(engine, p, "SettingsList", {{0, 1}, {0, 1}, {0, 0}, {0, 0}}, 0);
    list.gameObject().getComponent<RectTransform>()->stretch();
    list.wholeRows = true;
    GameObject& rows = *list.content.get();

    heading(engine, rows, "SettingsTitle", "Settings");
    Toggle& fps = captionedToggle(engine, rows, "toggleFPS", "Frame-rate counter",
                                  SettingsPreferences::fpsCounter == 1);
    Toggle& sounds =
        captionedToggle(engine, rows, "toggleSounds", "Sounds", SettingsPreferences::sounds == 1);
    Toggle& reduced = captionedToggle(engine, rows, "toggleReducedParticles", "Reduced effects",
                                      SettingsPreferences::reducedParticles == 1);
    // Under the frame-rate counter, the other counter over the play screen.
    Toggle& wreck = captionedToggle(engine, rows, "toggleWreckCounter", "Wreck counter",
                                    SettingsPreferences::wreckCounter == 1);
    Slider& sky = choiceSlider(engine, rows, "skyBoxSlider", "Sky", kSkyPresetCount,
                               SettingsPreferences::skyBox, skyName);
    Slider& ground = choiceSlider(engine, rows, "groundSlider", "Ground", int(kGroundNames.size()),
                                  SettingsPreferences::ground, groundName);

    // Then the interface's switches and the three volumes.
    heading(engine, rows, "InterfaceTitle", "Interface");
    InterfaceSettings& ui = engine.createObject("InterfaceSettings").addComponent<InterfaceSettings>();
    ui.toggleLargeInterface = &captionedToggle(engine, rows, "toggleLargeInterface", "Large interface",
                                               SettingsPreferences::largeInterface == 1);
    ui.toggleLeftHanded = &captionedToggle(engine, rows, "toggleLeftHanded", "Left-handed",
                                           SettingsPreferences::leftHanded == 1);
    ui.toggleReduceMotion = &captionedToggle(engine, rows, "toggleReduceMotion", "Reduce motion",
                                             SettingsPreferences::reduceMotion == 1);
    Slider& master = volumeSlider(engine, rows, "masterVolumeSlider", "Volume", SoundVolumes::master);
    Slider& effects = volumeSlider(engine, rows, "effectsVolumeSlider", "Effects", SoundVolumes::effects);
    Slider& music = volumeSlider(engine, rows, "musicVolumeSlider", "Music", SoundVolumes::music);
    ui.toggleWreckCounter = &wreck;
    Ref<InterfaceSettings> interfaceTarget(&ui);
    auto onInterface = [interfaceTarget](void (InterfaceSettings::*handler)()) {
        return [interfaceTarget, handler](bool) {
            if (InterfaceSettings* s = interfaceTarget.get()) (s->*handler)();
        };
    };
    ui.toggleLargeInterface->onValueChanged.addListener(
        onInterface(&InterfaceSettings::changeLargeInterface));
    ui.toggleLeftHanded->onValueChanged.addListener(onInterface(&InterfaceSettings::changeLeftHanded));
    ui.toggleReduceMotion->onValueChanged.addListener(onInterface(&InterfaceSettings::changeReduceMotion));
    wreck.onValueChanged.addListener(onInterface(&InterfaceSettings::changeWreckCounter));

    GameObject& holder = engine.createObject("TogglesManager");
    TogglesManager& manager = holder.addComponent<TogglesManager>();
    manager.toggleFPS = &fps;
    manager.toggleSounds = &sounds;
    manager.toggleReducedParticles = &reduced;
    manager.skyBoxSlider = &sky;
    manager.groundSlider = &ground;
    manager.skyBoxChanger = presentation.skyBoxChanger;
    manager.groundChanger = presentation.groundChanger;
    manager.masterVolumeSlider = &master;
    manager.effectsVolumeSlider = &effects;
    manager.musicVolumeSlider = &music;

    Ref<TogglesManager> target(&manager);
    auto onToggle = [target](void (TogglesManager::*handler)()) {
        return [target, handler](bool) {
            if (TogglesManager* m = target.get()) (m->*handler)();
        };
    };
    fps.onValueChanged.addListener(onToggle(&TogglesManager::changeFps));
    sounds.onValueChanged.addListener(onToggle(&TogglesManager::changeSounds));
    reduced.onValueChanged.addListener(onToggle(&TogglesManager::changeReducedParticles));
    auto onSlide = [target](void (TogglesManager::*handler)(float)) {
        return [target, handler](float v) {
            if (TogglesManager* m = target.get()) (m->*handler)(v);
        };
    };
    sky.onValueChanged.addListener(onSlide(&TogglesManager::skyBoxUpdate));
    ground.onValueChanged.addListener(onSlide(&TogglesManager::groundUpdate));
    master.onValueChanged.addListener(onSlide(&TogglesManager::masterVolumeUpdate));
    effects.onValueChanged.addListener(onSlide(&TogglesManager::effectsVolumeUpdate));
    music.onValueChanged.addListener(onSlide(&TogglesManager::musicVolumeUpdate));
}

}  // namespace rubble
