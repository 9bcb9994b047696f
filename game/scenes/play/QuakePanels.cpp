#include "game/scenes/play/QuakePanels.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Scripts/PlayScene/Weapons/Pivot.h"
#include "game/Scripts/PlayScene/Weapons/SeismicVibration.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

// The option panels share one place on the left, between the turning stick and the menu button; only one
// is shown at a time. Low enough for the large interface's 864 reference pixels down a landscape screen.
const Place kPanelPlace{{0, 0}, {0, 0}, {20, 260}, {620, 410}};
constexpr float kMargin = 30;
constexpr float kRowWidth = 620 - 2 * kMargin;
constexpr float kMaxTilt = 30;  // degrees either way

// A row from the panel's top left, `top` reference pixels down.
Place row(float top, float height, float width = kRowWidth, float left = kMargin) {
    return {{0, 1}, {0, 1}, {left, -top}, {width, height}};
}

std::string intensityCaption(float v) {
    return "Intensity: " + formatNumber(std::round(v * 100) / 100);
}
std::string tiltCaption(const char* axisName, float degrees) {
    return std::string(axisName) + " tilt: " + formatNumber(degrees) + "\xC2\xB0";
}

// Keeps a label showing what its slider holds.
void follow(Slider& slider, Text& text, std::string (*caption)(float)) {
    Ref<Text> target(&text);
    text.text = caption(slider.value());
    slider.onValueChanged.addListener([target, caption](float v) {
        if (target) target->text = caption(v);
    });
}

GameObject& buildEarthquakePanel(Engine& engine, GameObject& parent) {
    GameObject& p = panel(engine, parent, "earthquakeUI", kPanelPlace);
    p.getComponent<RectTransform>()->followsHand = true;
    label(engine, p, "Title", row(15, 64), "Earthquake", kTitleSize, TextAlignment::MiddleCenter);
    label(engine, p, "switchLabel", row(95, 120, 360), "Shake");
    toggle(engine, p, "buttonDeclencher", row(95, 120, 160, 620 - kMargin - 160), false);
    Text& caption = label(engine, p, "intensityLabel", row(225, 50), "");
    // Full scale (1) jumps the ground up to 0.35 sideways and 0.75 up or down: a violent quake. The middle
    // is a strong one that still brings a tall tower down; the low end only rattles it.
    Slider& intensity = slider(engine, p, "IntensitySlider", row(285, 110), 0, 1, false, 0.5f);
    follow(intensity, caption, intensityCaption);
    return p;
}

GameObject& buildPivotPanel(Engine& engine, GameObject& parent) {
    GameObject& p = panel(engine, parent, "pivotUI", kPanelPlace);
    p.getComponent<RectTransform>()->followsHand = true;
    label(engine, p, "Title", row(15, 64), "Pivot", kTitleSize, TextAlignment::MiddleCenter);
    Text& xCaption = label(engine, p, "rotationXLabel", row(82, 50), "");
    Slider& x = slider(engine, p, "rotationXSlider", row(135, 100), -kMaxTilt, kMaxTilt, true, 0);
    follow(x, xCaption, [](float v) { return tiltCaption("X", v); });
    Text& zCaption = label(engine, p, "rotationZLabel", row(240, 50), "");
    Slider& z = slider(engine, p, "rotationZSlider", row(293, 100), -kMaxTilt, kMaxTilt, true, 0);
    follow(z, zCaption, [](float v) { return tiltCaption("Z", v); });
    return p;
}

template <class T>
T* widgetAt(const ObjectRef& panel, const char* name) {
    GameObject* o = panel ? panel->findChild(name) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void buildQuakePanels(Engine& engine, PlaySceneObjects& objects) {
    GameObject* parent = objects.playInterface ? objects.playInterface.get() : objects.canvas.get();
    if (!parent) {
        engine.log().warning("The earthquake and pivot panels need the play interface; they are left out");
        return;
    }
    objects.earthquakeUI = buildEarthquakePanel(engine, *parent);
    objects.pivotUI = buildPivotPanel(engine, *parent);
}

void wireQuakePanels(Engine& engine, PlaySceneObjects& objects) {
    GameObject* ground = objects.ground.get();
    if (!ground) {
        engine.log().warning("There is no ground for the earthquake and the pivot to move");
        return;
    }
    // On the ground, not on the panels: the quake and the tilt go on while another weapon's panel is
    // shown, and the rumble always matches the shaking.
    SeismicVibration& quake = ground->addComponent<SeismicVibration>();
    quake.objectToVibrate = objects.ground;
    quake.IntensitySlider = widgetAt<Slider>(objects.earthquakeUI, "IntensitySlider");
    quake.buttonDeclencher = widgetAt<Toggle>(objects.earthquakeUI, "buttonDeclencher");

    Pivot& pivot = ground->addComponent<Pivot>();
    pivot.rotatingObject = objects.ground;
    pivot.rotationXSlider = widgetAt<Slider>(objects.pivotUI, "rotationXSlider");
    pivot.rotationZSlider = widgetAt<Slider>(objects.pivotUI, "rotationZSlider");
}

}  // namespace rubble
