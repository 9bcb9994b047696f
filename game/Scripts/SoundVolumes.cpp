/*
 * Keeps three volumes as whole percents from 0 to 100, filled from the store by load() and changed
 * by set(), which updates the shared value and the store together.
 */
#include "game/Scripts/SoundVolumes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rubble {

int32_t SoundVolumes::master = SoundVolumes::kDefaultMaster;
int32_t SoundVolumes::effects = SoundVolumes::kDefaultEffects;
int32_t SoundVolumes::music = SoundVolumes::kDefaultMusic;

void SoundVolumes::load(const PreferenceStore& store, Log& log) {
    struct Row {
        const char* key;
        int32_t* value;
        int32_t fallback;
    };
    const Row rows[] = {{"masterVolume", &master, kDefaultMaster},
                        {"effectsVolume", &effects, kDefaultEffects},
                        {"musicVolume", &music, kDefaultMusic}};
    for (const Row& row : rows) {
        *row.value = row.fallback;
        if (!store.hasKey(row.key)) continue;
        // The fallback of -1 lies outside 0 to 100, so it can't pass for a stored volume.
        const int32_t stored = store.getInt(row.key, -1);
        if (store.hasInt(row.key) && stored >= 0 && stored <= 100)
            *row.value = stored;
        else
            log.warning(std::string("preferences: \"") + row.key +
                        "\" is not a volume from 0 to 100; using " + std::to_string(row.fallback));
    }
}

void SoundVolumes::set(int32_t& volume, const char* key, float value, PreferenceStore& store) {
    // A value that isn't finite becomes 0, as a NaN has no nearest whole number. Halves go up
    // here: 59.5 gives 60.
    volume = std::isfinite(value) ? int32_t(std::lround(std::clamp(value, 0.0f, 100.0f))) : 0;
    store.setInt(key, volume);
}

}  // namespace rubble
