/*
 * Chooses the shadow mode of the light on its own object from the reduced-particles setting, which
 * has to be loaded before Start runs: until then it is 0, which gives soft shadows.
 */
#include "game/Scripts/shadowEnabler.h"

#include "engine/core/Engine.h"
#include "game/Scripts/SettingsPreferences.h"

namespace rubble {

void shadowEnabler::Start() {
    lumiere = gameObject().getComponent<Light>();
    Light* light = lumiere.get();
    if (!light) {
        engine().log().error(
            "Le script GestionOmbres doit être placé sur un objet avec une composante Light attachée.");
        return;
    }
    light->shadows = SettingsPreferences::reducedParticles == 1 ? LightShadows::None : LightShadows::Soft;
}

}  // namespace rubble
