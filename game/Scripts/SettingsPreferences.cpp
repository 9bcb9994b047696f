#include "Scripts/SettingsPreferences.h"

#include "engine/core/Engine.h"
#include "engine/services/Services.h"

namespace rubble {

int32_t SettingsPreferences::fpsCounter = 0;
int32_t SettingsPreferences::sounds = 0;
int32_t SettingsPreferences::reducedParticles = 0;
int32_t SettingsPreferences::targetFPS = 0;
int32_t SettingsPreferences::skyBox = 0;
int32_t SettingsPreferences::ground = 0;

void SettingsPreferences::Start() {
    engine().time().sleepTimeout = -1;  // never dim the screen while the game runs
    PreferenceStore& store = Services::of(engine()).prefs();
    struct Setting {
        const char* key;
        int32_t* value;
        int32_t fallback;
    };
    const Setting settings[] = {
        {"fpsCounter", &fpsCounter, 1}, {"sounds", &sounds, 1},   {"reducedParticles", &reducedParticles, 0},
        {"targetFPS", &targetFPS, 120}, {"skyBoxV2", &skyBox, 0}, {"ground", &ground, 0},
    };
    for (const Setting& s : settings) {
        if (store.hasKey(s.key)) {
            *s.value = store.getInt(s.key, s.fallback);
        } else {
            *s.value = s.fallback;
            store.setInt(s.key, s.fallback);
        }
        if (s.value == &targetFPS) engine().time().targetFrameRate = targetFPS;
    }
}

}  // namespace rubble
