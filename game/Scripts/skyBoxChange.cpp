/*
 * Uses the stored sky number as a place in an array of materials and makes the material found
 * there the sky box in the render settings.
 */
#include "game/Scripts/skyBoxChange.h"

#include "engine/render/RenderSettings.h"
#include "game/Scripts/SettingsPreferences.h"

namespace rubble {

void skyBoxChange::updateSky() {
    const std::shared_ptr<Material>* skies[] = {&normalSky, &sky1, &sky2, &sky3, &sky4,
                                                &sky5,      &sky6, &sky7, &sky8, &sky9};
    const int32_t index = SettingsPreferences::skyBox;
    if (index < 0 || index >= int32_t(std::size(skies))) return;
    RenderSettings::of(engine()).skybox = *skies[index];
}

}  // namespace rubble
