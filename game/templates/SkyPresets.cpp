/*
 * Turns a sky preset into a "Skybox" material by looking up a set of colours and writing each one
 * under its own key. The colours pass through a temporary SkyColors value, so a preset is defined
 * entirely by its case in the switch. The full list is made by running every enumeration value
 * through the same path, and nothing is shared or cached between calls.
 */
#include "game/templates/SkyPresets.h"

namespace rubble {

namespace {

// The presets fill this by position, so the order of the fields matters. Stars and clouds default
// to a fourth component of 0 and may be left off the end: Desert stops at the sun and gets both
// defaults, Dusk gives stars but no clouds.
struct SkyColors {
    const char* name;
    Color top, horizon, ground, sun;
    Color stars{0, 0, 0, 0};
    Color clouds{1, 1, 1, 0};
};

SkyColors colorsOf(SkyPreset preset) {
    switch (preset) {
        case SkyPreset::ClearDay:
            return {"Sky_ClearDay",           {0.18f, 0.42f, 0.82f, 1}, {0.70f, 0.83f, 0.95f, 1},
                    {0.36f, 0.34f, 0.30f, 1}, {1.0f, 0.97f, 0.88f, 1},  {0, 0, 0, 0},
                    {1, 1, 1, 0.15f}};
        case SkyPreset::Sunset:
            return {"Sky_Sunset",
                    {0.20f, 0.22f, 0.50f, 1},
                    {0.98f, 0.55f, 0.28f, 1},
                    {0.25f, 0.16f, 0.14f, 1},
                    {1.0f, 0.78f, 0.45f, 1},
                    {0, 0, 0, 0},
                    {0.95f, 0.55f, 0.45f, 0.25f}};
        case SkyPreset::Dusk:
            return {"Sky_Dusk",
                    {0.10f, 0.10f, 0.30f, 1},
                    {0.55f, 0.35f, 0.55f, 1},
                    {0.12f, 0.10f, 0.14f, 1},
                    {0.95f, 0.65f, 0.55f, 0.6f},
                    {1, 1, 1, 0.2f}};
        case SkyPreset::StarryNight:
            return {"Sky_StarryNight",        {0.01f, 0.02f, 0.07f, 1},   {0.06f, 0.09f, 0.18f, 1},
                    {0.03f, 0.03f, 0.05f, 1}, {0.85f, 0.88f, 1.0f, 0.7f}, {1, 1, 1, 1.0f}};
        // Clouds come after stars, so a preset with clouds but no stars has to spell out the zero
        // stars first.
        case SkyPreset::Overcast:
            return {"Sky_Overcast",
                    {0.52f, 0.56f, 0.60f, 1},
                    {0.76f, 0.78f, 0.80f, 1},
                    {0.35f, 0.35f, 0.34f, 1},
                    {1, 1, 1, 0.1f},
                    {0, 0, 0, 0},
                    {0.85f, 0.86f, 0.88f, 0.8f}};
        case SkyPreset::Dawn:
            return {"Sky_Dawn",
                    {0.35f, 0.50f, 0.78f, 1},
                    {0.98f, 0.80f, 0.70f, 1},
                    {0.32f, 0.28f, 0.30f, 1},
                    {1.0f, 0.88f, 0.75f, 0.9f},
                    {0, 0, 0, 0},
                    {1.0f, 0.85f, 0.85f, 0.2f}};
        case SkyPreset::Desert:
            return {"Sky_Desert",
                    {0.30f, 0.55f, 0.85f, 1},
                    {0.93f, 0.85f, 0.68f, 1},
                    {0.72f, 0.58f, 0.38f, 1},
                    {1.0f, 0.95f, 0.80f, 1}};
        case SkyPreset::AlienGreen:
            return {"Sky_AlienGreen",         {0.05f, 0.30f, 0.22f, 1}, {0.55f, 0.90f, 0.55f, 1},
                    {0.15f, 0.22f, 0.12f, 1}, {0.90f, 1.0f, 0.60f, 1},  {0.8f, 1, 0.8f, 0.3f},
                    {0.7f, 1.0f, 0.75f, 0.3f}};
        case SkyPreset::Stormy:
            return {"Sky_Stormy",
                    {0.16f, 0.18f, 0.22f, 1},
                    {0.38f, 0.40f, 0.44f, 1},
                    {0.14f, 0.14f, 0.15f, 1},
                    {0.8f, 0.8f, 0.85f, 0.05f},
                    {0, 0, 0, 0},
                    {0.28f, 0.30f, 0.34f, 0.9f}};
        case SkyPreset::Arctic:
            return {"Sky_Arctic",
                    {0.45f, 0.68f, 0.90f, 1},
                    {0.88f, 0.95f, 1.0f, 1},
                    {0.85f, 0.90f, 0.95f, 1},
                    {1.0f, 1.0f, 0.95f, 0.9f},
                    {0, 0, 0, 0},
                    {1, 1, 1, 0.2f}};
    }
    // Reached only by a value outside the enumeration, such as SkyPreset(10), which gets the clear
    // day colours instead of leaving the function without a result.
    return colorsOf(SkyPreset::ClearDay);
}

}  // namespace

// Each call makes a new material, so changing one leaves others of the same preset as they were.
std::shared_ptr<Material> makeSkyMaterial(SkyPreset preset) {
    SkyColors c = colorsOf(preset);
    auto m = std::make_shared<Material>(c.name, Color{1, 1, 1, 1}, "Skybox");
    m->setColor("_SkyTop", c.top);
    m->setColor("_SkyHorizon", c.horizon);
    m->setColor("_Ground", c.ground);
    m->setColor("_Sun", c.sun);
    m->setColor(kSkyStars, c.stars);
    m->setColor(kSkyClouds, c.clouds);
    return m;
}

std::vector<std::shared_ptr<Material>> makeAllSkyMaterials() {
    std::vector<std::shared_ptr<Material>> all;
    // The cast relies on the enumerators running from 0 without gaps, so index 3 is StarryNight.
    // kSkyPresetCount must grow with the enumeration: too low drops the last presets, too high
    // adds extra clear days.
    for (int i = 0; i < kSkyPresetCount; ++i) all.push_back(makeSkyMaterial(SkyPreset(i)));
    return all;
}

}  // namespace rubble
