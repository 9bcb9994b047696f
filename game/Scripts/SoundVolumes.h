#pragma once
// The player's three volumes, in percent: the whole sound, the effects and the music. Stored under
// "masterVolume", "effectsVolume" and "musicVolume" once the player moves a slider; a value missing from the
// store reads as its default and is not written, so a first run stores the same settings as before the
// volumes existed. The sounds switch still silences everything, whatever the volumes.
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"

namespace rubble {

struct SoundVolumes {
    static constexpr int32_t kDefaultMaster = 100, kDefaultEffects = 100, kDefaultMusic = 60;

    static int32_t master;
    static int32_t effects;
    static int32_t music;

    // Reads the stored volumes; one that is not a whole number from 0 to 100 reads as its default, with a
    // warning.
    static void load(const PreferenceStore& store, Log& log);
    // The nearest whole percent of `value` (clamped to 0 to 100) into `volume`, stored under `key`.
    static void set(int32_t& volume, const char* key, float value, PreferenceStore& store);
};

}  // namespace rubble
