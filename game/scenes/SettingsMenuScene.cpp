#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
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
constexpr float kPanelWidth = 900;
constexpr float kRowLeft = 60;
constexpr float kRowWidth = kPanelWidth - 2 * kRowLeft;
// A switch is 120 tall and its touch area kTouchSize: rows kTouchSize apart keep the areas apart.
constexpr float kToggleHeight = 120;
constexpr float kInterfaceWidth = 540;

Place row(float top, float height, float width = kRowWidth) {
    return {{0, 1}, {0, 1}, {kRowLeft, -top}, {width, height}};
}

// A check box with its caption beside it; a press on the caption flips it too.
Toggle& captionedToggle(Engine& engine, GameObject& panel, const char* name, const std::string& caption,
                        float top, bool on, float width = kRowWidth) {
    Toggle& t = toggle(engine, panel, name, row(top, kToggleHeight, width), on);
    label(engine, t.gameObject(), "Label", {{0, 0.5f}, {0, 0.5f}, {120, 0}, {width - 120, kToggleHeight}},
          caption);
    return t;
}

const char* groundName(int index) {
    return index >= 0 && index < int(kGroundNames.size()) ? kGroundNames[std::size_t(index)] : "";
}

// A slider over a caption and the name of what it selects, which follows it.
Slider& choiceSlider(Engine& engine, GameObject& panel, const char* name, const char* caption, float top,
                     int count, int value, const char* (*nameOf)(int)) {
    label(engine, panel, std::string(name) + "Label", row(top, 60), caption);
    Text& chosen = label(engine, panel, std::string(name) + "Value", row(top, 60), nameOf(value), kFontSize,
                         TextAlignment::MiddleRight);
    Slider& s = slider(engine, panel, name, row(top + 55, 70), 0, float(count - 1), true, float(value));
    s.onValueChanged.addListener([text = Ref<Text>(&chosen), nameOf](float v) {
        if (text) text->text = nameOf(int(std::lround(v)));
    });
    colourSliderFill(engine, s);
    return s;
}

// A volume in percent: its caption on the left of the row, the slider beside it.
Slider& volumeSlider(Engine& engine, GameObject& panel, const char* name, const char* caption, float top,
                     int32_t percent, float width) {
    constexpr float kCaptionWidth = 200;
    label(engine, panel, std::string(name) + "Label", {{0, 1}, {0, 1}, {kRowLeft, -top}, {kCaptionWidth, 70}},
          caption);
    return slider(engine, panel, name,
                  {{0, 1}, {0, 1}, {kRowLeft + kCaptionWidth, -top}, {width - kCaptionWidth, 70}}, 0, 100,
                  true, float(percent));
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

    // Landscape: beside the back button, the interface switches to its right, and the sky and ground
    // showing past them. Portrait: both panels stacked under the back button.
    GameObject& p =
        panel(engine, canvas, "SettingsPanel", {{0, 0.5f}, {0, 0.5f}, {350, 0}, {kPanelWidth - 40, 960}});
    portrait(p, {{0.5f, 1}, {0.5f, 1}, {0, -180}, {kPanelWidth, 960}});
    p.getComponent<Image>()->sprite = "";
    label(engine, p, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -24}, {kPanelWidth, 90}}, "Settings", kTitleSize,
          TextAlignment::MiddleCenter);
    Toggle& fps = captionedToggle(engine, p, "toggleFPS", "Frame-rate counter", 95,
                                  SettingsPreferences::fpsCounter == 1);
    Toggle& sounds = captionedToggle(engine, p, "toggleSounds", "Sounds", 95 + kTouchSize,
                                     SettingsPreferences::sounds == 1);
    Toggle& reduced = captionedToggle(engine, p, "toggleReducedParticles", "Reduced effects",
                                      95 + 2 * kTouchSize, SettingsPreferences::reducedParticles == 1);
    // Beside the frame-rate counter, the other counter over the play screen.
    Toggle& wreck = captionedToggle(engine, p, "toggleWreckCounter", "Wreck counter", 95 + 3 * kTouchSize,
                                    SettingsPreferences::wreckCounter == 1);
    Slider& sky = choiceSlider(engine, p, "skyBoxSlider", "Sky", 645, kSkyPresetCount,
                               SettingsPreferences::skyBox, skyName);
    Slider& ground = choiceSlider(engine, p, "groundSlider", "Ground", 825, int(kGroundNames.size()),
                                  SettingsPreferences::ground, groundName);

    // The second panel: the interface's switches, then the three volumes, each row kTouchSize apart. On a
    // portrait phone it stands under the first (phones of 19.5:9 and taller have the room).
    constexpr float kVolumesTop = 130 + 3 * kTouchSize + 40;
    constexpr float kSecondPanelHeight = kVolumesTop + 3 * kTouchSize;
    GameObject& ip =
        panel(engine, canvas, "InterfacePanel",
              {{1, 0.5f}, {1, 0.5f}, {-kMargin, 0}, {kInterfaceWidth + 2 * kRowLeft, kSecondPanelHeight}});
    portrait(ip, {{0.5f, 1}, {0.5f, 1}, {0, -1160}, {kPanelWidth, kSecondPanelHeight}});
    ip.getComponent<Image>()->sprite = "";
    label(engine, ip, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -24}, {kInterfaceWidth, 90}}, "Interface",
          kTitleSize, TextAlignment::MiddleCenter);
    Slider& master = volumeSlider(engine, ip, "masterVolumeSlider", "Volume", kVolumesTop,
                                  SoundVolumes::master, kInterfaceWidth);
    Slider& effects = volumeSlider(engine, ip, "effectsVolumeSlider", "Effects", kVolumesTop + kTouchSize,
                                   SoundVolumes::effects, kInterfaceWidth);
    Slider& music = volumeSlider(engine, ip, "musicVolumeSlider", "Music", kVolumesTop + 2 * kTouchSize,
                                 SoundVolumes::music, kInterfaceWidth);
    InterfaceSettings& ui = engine.createObject("InterfaceSettings").addComponent<InterfaceSettings>();
    ui.toggleLargeInterface = &captionedToggle(engine, ip, "toggleLargeInterface", "Large interface", 130,
                                               SettingsPreferences::largeInterface == 1, kInterfaceWidth);
    ui.toggleLeftHanded = &captionedToggle(engine, ip, "toggleLeftHanded", "Left-handed", 130 + kTouchSize,
                                           SettingsPreferences::leftHanded == 1, kInterfaceWidth);
    ui.toggleReduceMotion =
        &captionedToggle(engine, ip, "toggleReduceMotion", "Reduce motion", 130 + 2 * kTouchSize,
                         SettingsPreferences::reduceMotion == 1, kInterfaceWidth);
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
