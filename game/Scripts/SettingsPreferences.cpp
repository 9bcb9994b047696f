/*
 * Loads the stored settings into the static copies with one loop over a table, then passes the
 * frame rate, interface size and hand to the engine and lets SoundVolumes read its values from the
 * same store. Defaults for missing keys are collected on the way and written together at the end.
 */
#include "game/Scripts/SettingsPreferences.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "game/Scripts/SoundVolumes.h"

namespace rubble {

// These are the values before Start has run: sounds and the frame counter read as off until then,
// although their default in the table is 1.
int32_t SettingsPreferences::fpsCounter = 0;
int32_t SettingsPreferences::sounds = 0;
int32_t SettingsPreferences::reducedParticles = 0;
int32_t SettingsPreferences::targetFPS = 0;
int32_t SettingsPreferences::skyBox = 0;
int32_t SettingsPreferences::ground = 0;
int32_t SettingsPreferences::largeInterface = 0;
int32_t SettingsPreferences::leftHanded = 0;
int32_t SettingsPreferences::reduceMotion = 0;
int32_t SettingsPreferences::wreckCounter = 1;

// Works from the static copies, so a caller changes those first and then calls this.
void SettingsPreferences::applyInterface(Engine& engine) {
    engine.setInterfaceSize(largeInterface == 1 ? kLargeInterface : 1.0f);
    engine.setLeftHanded(leftHanded == 1);
}

void SettingsPreferences::Start() {
    engine().time().sleepTimeout = -1;  // never dim the screen while the game runs
    PreferenceStore& store = Services::of(engine()).prefs();
    struct Setting {
        const char* key;
        int32_t* value;
        int32_t fallback;
        // What the game can show; a stored value outside is read as the default. The switches take any
        // value (only 1 is on), so a stray value there simply reads as off.
        int32_t lowest, highest;
    };
    constexpr int32_t kAny = std::numeric_limits<int32_t>::max();
    const Setting settings[] = {
        {"fpsCounter", &fpsCounter, 1, -kAny, kAny},
        {"sounds", &sounds, 1, -kAny, kAny},
        {"reducedParticles", &reducedParticles, 0, -kAny, kAny},
        {"targetFPS", &targetFPS, 120, 1, 1000},
        {"skyBoxV2", &skyBox, 0, 0, 9},
        {"ground", &ground, 0, 0, 10},
        {"largeInterface", &largeInterface, 0, -kAny, kAny},
        {"leftHanded", &leftHanded, 0, -kAny, kAny},
        {"reduceMotion", &reduceMotion, 0, -kAny, kAny},
        {"wreckCounter", &wreckCounter, 1, -kAny, kAny},
    };
    // Missing keys get their defaults, all in one write.
    std::vector<std::pair<std::string_view, int32_t>> missing;
    // Only a missing key is queued for writing. A stored value that can't be used is replaced in
    // the copy alone and stays in the store, so its warning comes back at the next start.
    for (const Setting& s : settings) {
        if (!store.hasKey(s.key)) {
            *s.value = s.fallback;
            missing.emplace_back(s.key, s.fallback);
        } else if (!store.hasInt(s.key)) {
            *s.value = s.fallback;
            engine().log().warning(std::string("preferences: \"") + s.key +
                                   "\" is not a whole number; using " + std::to_string(s.fallback));
        } else {
            *s.value = store.getInt(s.key, s.fallback);
            // A stored "skyBoxV2" of 12 lies outside 0 to 9, so the copy becomes 0.
            if (*s.value < s.lowest || *s.value > s.highest) {
                engine().log().warning(std::string("preferences: \"") + s.key + "\" is " +
                                       std::to_string(*s.value) + ", outside " + std::to_string(s.lowest) +
                                       " to " + std::to_string(s.highest) + "; using " +
                                       std::to_string(s.fallback));
                *s.value = s.fallback;
            }
        }
        // The row is recognised by the address it fills. This comes after the range check, so a
        // stored 0 reaches the engine as 120.
        if (s.value == &targetFPS) engine().time().targetFrameRate = targetFPS;
    }
    if (!missing.empty()) store.setInts(missing);
    // Has to follow the loop, which fills the two values it reads.
    applyInterface(engine());
    SoundVolumes::load(store, engine().log());
}

}  // namespace rubble
