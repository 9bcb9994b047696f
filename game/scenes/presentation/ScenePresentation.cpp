/*
 * Attaches the components that apply the player's display settings to a scene and fills their
 * material and text fields. addScenePresentation puts the sky, ground and frame-rate components on
 * one "Presentation" object, while the shadow component goes on the light itself. Ground, light
 * and canvas are each optional, and a null one leaves out its part. colourSliderFill and skyName
 * stand apart from this and serve settings controls.
 */
#include "game/scenes/presentation/ScenePresentation.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/FPScounter.h"
#include "game/Scripts/Others/SliderColorChanger.h"
#include "game/Scripts/groundChange.h"
#include "game/Scripts/shadowEnabler.h"
#include "game/Scripts/skyBoxChange.h"
#include "game/templates/GroundMaterials.h"
#include "game/templates/SkyPresets.h"

namespace rubble {

namespace {

using namespace widgets;

// The position is the sky's index, so the order must match the sky materials that wireSkies hands
// out.
constexpr std::array<const char*, kSkyPresetCount> kSkyNames = {
    "Clear day", "Sunset", "Dusk",        "Starry night", "Overcast",
    "Dawn",      "Desert", "Alien green", "Stormy",       "Arctic"};

void wireSkies(skyBoxChange& changer) {
    std::vector<std::shared_ptr<Material>> skies = makeAllSkyMaterials();
    // Pointers to the changer's fields in index order, so that a loop can fill them: normalSky
    // takes material 0 and sky9 takes material 9.
    std::shared_ptr<Material>* fields[] = {&changer.normalSky, &changer.sky1, &changer.sky2, &changer.sky3,
                                           &changer.sky4,      &changer.sky5, &changer.sky6, &changer.sky7,
                                           &changer.sky8,      &changer.sky9};
    // Stops at the shorter of the two lists; fields beyond the materials keep their initial value.
    for (std::size_t i = 0; i < std::size(fields) && i < skies.size(); ++i) *fields[i] = skies[i];
}

void wireGrounds(Engine& engine, groundChange& changer) {
    std::shared_ptr<Material>* fields[] = {&changer.ground_1,  &changer.ground_2, &changer.ground_3,
                                           &changer.ground_4,  &changer.ground_5, &changer.ground_6,
                                           &changer.ground_7,  &changer.ground_8, &changer.ground_9,
                                           &changer.ground_10, &changer.ground_11};
    // Field i takes the material at folder + "/" + kGroundNames[i], so ground_1 belongs to name 0
    // and ground_11 to name 10. kGroundNames must hold at least eleven names in this order.
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] =
            engine.resources().load<Material>(std::string(kGroundMaterialFolder) + "/" + kGroundNames[i]);
}

}  // namespace

void colourSliderFill(Engine& engine, Slider& slider) {
    GameObject& o = slider.gameObject();
    // Makes only what is missing: an existing fill is kept, and an existing "Fill Area" is reused
    // as the parent of a new one.
    if (!o.findChild("Fill Area/Fill")) {
        GameObject* area = o.findChild("Fill Area");
        if (!area) {
            area = &engine.createObject("Fill Area", &o);
            area->addComponent<RectTransform>().stretch();
        }
        GameObject& fill = engine.createObject("Fill", area);
        fill.addComponent<RectTransform>().stretch();
        // The fill is for show; presses on it should go to the slider, not stop at this image.
        fill.addComponent<Image>().raycastTarget = false;
    }
    // Added after the fill is in place. Call this once per slider, since each call adds another
    // listener.
    SliderColorChanger& changer = o.addComponent<SliderColorChanger>();
    slider.onValueChanged.addListener([target = Ref<SliderColorChanger>(&changer)](float value) {
        if (target) target->OnSliderValueChanged(value);
    });
}

// Valid indices run from 0 ("Clear day") to 9 ("Arctic"); -1 or 10 gives an empty string, never
// null.
const char* skyName(int index) {
    return index >= 0 && index < int(kSkyNames.size()) ? kSkyNames[std::size_t(index)] : "";
}

ScenePresentation addScenePresentation(Engine& engine, GameObject* ground, GameObject* light,
                                       GameObject* canvas, const Place& fpsPanelPlace) {
    ScenePresentation out;
    GameObject& presentation = engine.createObject("Presentation");
    wireSkies(presentation.addComponent<skyBoxChange>());
    // skyBoxChanger and groundChanger refer to the same object, so destroying or disabling one
    // affects the other.
    out.skyBoxChanger = presentation;
    if (ground) {
        groundChange& changer = presentation.addComponent<groundChange>();
        changer.groundObject = ground;
        wireGrounds(engine, changer);
        out.groundChanger = presentation;
    }
    if (light) light->addComponent<shadowEnabler>();
    if (canvas) {
        GameObject& panelObject = panel(engine, *canvas, "panelFPS", fpsPanelPlace);
        panelObject.getComponent<Image>()->sprite = "";
        // Takes the panel's size from the same placement, so the text fills the panel wherever a
        // scene puts it.
        Text& text =
            label(engine, panelObject, "fpsText", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, fpsPanelPlace.size},
                  "", kDetailSize, TextAlignment::MiddleCenter);
        panelObject.getComponent<Image>()->raycastTarget = false;  // the counter never takes a press
        FPScounter& counter = presentation.addComponent<FPScounter>();
        counter.fpsText = &text;
        counter.panelFPS = panelObject;
        out.fpsPanel = panelObject;
    }
    return out;
}

}  // namespace rubble
