/*
 * Builds the play scene's canvas with its four full-size views and later connects the component
 * that switches between them. The work comes in two passes that share PlaySceneObjects:
 * buildPlayMenu creates the widgets and records the canvas, the view roots and two of the buttons,
 * and wirePlayMenu reads those records together with the cameras and the bulldozer. The build pass
 * therefore has to come first, and the wiring has to wait until the other objects are recorded.
 * Buttons and operations meet through object names, so a button's name is part of its behaviour.
 * The settings panel is the exception: its sliders are connected to their Settings component while
 * it is being built.
 */
#include "game/scenes/play/PlayMenu.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/PlayScene/MenuToggle.h"
#include "game/Scripts/PlayScene/Settings.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/widgets/ButtonBindings.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

constexpr float kButtonSize = 170;
constexpr float kMargin = 20;
const Place kMenuButtonPlace{{0, 1}, {0, 1}, {kMargin, -kMargin}, {150, 150}};  // top-left corner

// Creates an empty root stretched over the canvas. Widgets placed under it can anchor to the
// screen's edges, and a whole view can be handled as one object.
GameObject& view(Engine& engine, GameObject& canvas, const char* name) {
    GameObject& o = engine.createObject(name, &canvas);
    o.addComponent<RectTransform>().stretch();
    return o;
}

// The pause menu: the game dimmed behind a row of picture buttons with their captions.
void buildPauseMenu(Engine& engine, GameObject& menu, PlaySceneObjects& objects) {
    // Covers the whole screen so that a touch beside the buttons launches nothing.
    menu.addComponent<Image>("", kMenuShadeColor);
    // The name also becomes the button object's name and, with "Label" added, the caption's, so
    // renaming an entry breaks its binding and not just its look.
    struct Entry {
        const char* name;  // the operation the button calls
        const char* sprite;
        const char* caption;
    };
    // Order decides position: left to right in landscape, and in portrait the first three fill the
    // upper row and the last three the lower one.
    const Entry entries[] = {
        {"closeMenu", "resume", "Resume"},
        {"openSettings", "settings", "Settings"},
        {"openBulldozerInterface", "bulldozer", "Bulldozer"},
        {"openPhotoMode", "camera", "Photo"},  // bound by the replay part
        {"reload", "restart", "Restart"},
        {"quitLevel", "quit", "Quit"},
    };
    constexpr int kCount = int(std::size(entries));
    constexpr float kGap = 50;
    // Six buttons of 170, five gaps of 50 and a margin of 60 at each side: 1020 + 250 + 120 =
    // 1390.
    const float width = kCount * kButtonSize + (kCount - 1) * kGap + 2 * 60;
    // Landscape: one row. Portrait: two rows of three.
    constexpr int kColumns = 3;
    constexpr float kPortraitWidth = 840, kColumnPitch = 270, kRowPitch = 330;  // 864 across at most
    GameObject& p = panel(engine, menu, "MenuPanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, 480}});
    portrait(p, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPortraitWidth, 820}});
    Text& title = label(engine, p, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -30}, {width, 80}}, "Paused",
                        kTitleSize, TextAlignment::MiddleCenter);
    portrait(title, {{0.5f, 1}, {0.5f, 1}, {0, -30}, {kPortraitWidth, 80}});
    for (int i = 0; i < kCount; ++i) {
        // The left edge of button i, starting after the side margin: 60, 280, 500 and so on in
        // steps of 220.
        const float x = 60 + float(i) * (kButtonSize + kGap);
        Button& b = pictureButton(engine, p, entries[i].name, entries[i].sprite,
                                  {{0, 1}, {0, 1}, {x, -150}, {kButtonSize, kButtonSize}});
        // The caption is one gap wider than its button and starts half a gap to its left, which
        // centres it and lets neighbouring captions touch without overlapping. Its top at -335
        // lies 15 below the button's bottom edge at -320.
        Text& caption = label(engine, p, std::string(entries[i].name) + "Label",
                              {{0, 1}, {0, 1}, {x - kGap / 2, -335}, {kButtonSize + kGap, 60}},
                              entries[i].caption, kDetailSize, TextAlignment::MiddleCenter);
        // Three columns of 270 take 810 of the 840, leaving 15 at each side. For i = 4 the column
        // is 1 and the row is 1, so px = 15 + 270 = 285 and py = -150 - 330 = -480.
        const float px = (kPortraitWidth - kColumns * kColumnPitch) / 2 + float(i % kColumns) * kColumnPitch;
        const float py = -150 - float(i / kColumns) * kRowPitch;
        // The button is centred in its column, (270 - 170) / 2 = 50 in from px, while the caption
        // takes the column's full width.
        portrait(b,
                 {{0, 1}, {0, 1}, {px + (kColumnPitch - kButtonSize) / 2, py}, {kButtonSize, kButtonSize}});
        portrait(caption, {{0, 1}, {0, 1}, {px, py - 185}, {kColumnPitch, 60}});
    }
    // Restart and quit belong to the scene loader: its part binds them and makes them interactable, so
    // that without one they stay greyed.
    GameObject* reload = p.findChild("reload");
    GameObject* quit = p.findChild("quitLevel");
    // Both pointers are used without a null check, so the two names looked up above must stay
    // equal to those in the entries table.
    reload->getComponent<Button>()->setInteractable(false);
    quit->getComponent<Button>()->setInteractable(false);
    objects.reloadButton = reload;
    objects.quitLevelButton = quit;
}

// The physics settings: the pieces' mass and falling speed, applied when the panel closes.
void buildSettingsPanel(Engine& engine, GameObject& settingsView) {
    constexpr float kWidth = 840;  // as narrow as a portrait screen at the large interface
    GameObject& p =
        panel(engine, settingsView, "SettingsPanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, 740}});
    label(engine, p, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -30}, {kWidth, 80}}, "Physics settings", kTitleSize,
          TextAlignment::MiddleCenter);
    // Takes the distance down from the panel's top as a positive number and negates it, since y
    // grows upwards. The defaults centre a row: 110 + 620 + 110 = 840.
    auto row = [](float top, float height, float left = 110, float width = 620) {
        return Place{{0, 1}, {0, 1}, {left, -top}, {width, height}};
    };
    label(engine, p, "massLabel", row(140, 60, 110, 400), "Mass");
    // The value shares the name's line. It starts at 330 and is 400 wide, so its right-aligned
    // text ends at 730, level with the slider's right end.
    Text& massText =
        label(engine, p, "massText", row(140, 60, 110 + 220, 400), "", kFontSize, TextAlignment::MiddleRight);
    Slider& mass = slider(engine, p, "massSlider", row(210, 90), 0.1f, 10, false, Settings::targetMass);
    label(engine, p, "fallingLabel", row(330, 60, 110, 400), "Falling speed");
    Text& fallingText = label(engine, p, "fallingText", row(330, 60, 110 + 220, 400), "", kFontSize,
                              TextAlignment::MiddleRight);
    // Whole numbers only, which gives five steps from 0 to 4.
    Slider& falling =
        slider(engine, p, "fallingSlider", row(400, 90), 0, 4, true, float(Settings::fallingSpeed));
    captionButton(engine, p, "closeSettings", "Close", {{0.5f, 0}, {0.5f, 0}, {0, 30}, {360, 144}});

    Settings& settings = settingsView.addComponent<Settings>();
    settings.massSlider = &mass;
    settings.fallingSlider = &falling;
    settings.massText = &massText;
    settings.fallingText = &fallingText;
    // The captions start empty and the listeners below are not attached yet, so the first texts
    // are written here from the same values the sliders were given.
    massText.text = formatNumber(Settings::targetMass);
    fallingText.text = Settings::getFallingName();
    // The listeners hold a Ref and test it before each call, so a slider change does nothing once
    // the Ref is empty.
    Ref<Settings> handler(&settings);
    mass.onValueChanged.addListener([handler](float v) {
        if (handler) handler->updateMass(v);
    });
    falling.onValueChanged.addListener([handler](float v) {
        if (handler) handler->updateFalling(v);
    });
}

// The buttons that switch the play scene's views, each named after the operation it calls.
constexpr ButtonBinding<MenuToggle> kViewButtons[] = {
    {"openMenu", &MenuToggle::openMenu},
    {"closeMenu", &MenuToggle::closeMenu},
    {"openSettings", &MenuToggle::openSettings},
    {"closeSettings", &MenuToggle::closeSettings},
    {"openBulldozerInterface", &MenuToggle::openBulldozerInterface},
};

// An empty object reference gives an empty camera reference instead of a null dereference, which
// lets the wiring run without a bulldozer camera.
Ref<Camera> cameraOf(const ObjectRef& o) {
    return o ? Ref<Camera>(o->getComponentInChildren<Camera>(true)) : Ref<Camera>();
}

}  // namespace

void buildPlayMenu(Engine& engine, PlaySceneObjects& objects) {
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    objects.canvas = canvas;

    // Siblings draw in creation order: the menus and the settings lie over the play interface.
    GameObject& play = view(engine, canvas, "PlayInterface");
    pictureButton(engine, play, "openMenu", "menu", kMenuButtonPlace)
        .gameObject()
        .getComponent<RectTransform>()
        ->followsHand = true;
    objects.playInterface = play;

    GameObject& bulldozer = view(engine, canvas, "BulldozerInterface");
    // It has the same name as the play interface's button because the name selects the operation,
    // here openMenu.
    pictureButton(engine, bulldozer, "openMenu", "menu", kMenuButtonPlace);  // the way back
    objects.bulldozerInterface = bulldozer;

    GameObject& menu = view(engine, canvas, "MenuInterface");
    buildPauseMenu(engine, menu, objects);
    objects.menuInterface = menu;

    GameObject& settings = view(engine, canvas, "SettingsInterface");
    buildSettingsPanel(engine, settings);
    objects.settingsInterface = settings;
}

void wirePlayMenu(Engine& engine, PlaySceneObjects& objects) {
    // Only these two are required. Without either one no MenuToggle is created and the view
    // buttons stay unbound by this part; the other references are passed on unchecked.
    if (!objects.canvas || !objects.mainCamera) {
        engine.log().error("The play menu needs its canvas and the main camera");
        return;
    }
    MenuToggle& menu = engine.createObject("PlayMenu").addComponent<MenuToggle>();
    menu.PlayInterface = objects.playInterface;
    menu.MenuInterface = objects.menuInterface;
    menu.SettingsInterface = objects.settingsInterface;
    menu.BulldozerInterface = objects.bulldozerInterface;
    menu.Canva = objects.canvas;
    menu.MainCam = cameraOf(objects.mainCamera);
    menu.BulldoCam = cameraOf(objects.bulldozerCamera);
    menu.BulldoObj = objects.bulldozer;
    menu.BulldoPlatform = objects.bulldozerPlatform;
    // Runs over the canvas as a whole, since the named buttons are spread over several views.
    bindButtonsByName(*objects.canvas, menu, kViewButtons);
}

}  // namespace rubble
