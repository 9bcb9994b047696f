#pragma once
// The game's sound clips as synthesis recipes, one function per clip.
#include <vector>

#include "tools/soundgen/Synth.h"

namespace rubble::soundgen {

// How a clip's loudness is taken: a one-shot by its loudest 400 ms, a loop by its whole length.
enum class Level { Loudest, Average };

// The rate a clip is stored at unless its recipe says otherwise: what lies above 11 kHz is little more than
// hiss on a phone's speaker. The game resamples every clip to its mixer's rate when it loads it.
inline constexpr int kDefaultStoredRate = 22050;

// A clip's file name, the function that synthesises its samples, the loudness it is levelled to (LUFS) and
// the rate it is stored at: a clip with nothing high in it is stored at a lower rate, a smaller file in the
// browser build's download.
struct Recipe {
    const char* file;
    Samples (*make)();
    Level level;
    float loudness;
    int storedRate = kDefaultStoredRate;
};

const std::vector<Recipe>& recipes();

}  // namespace rubble::soundgen
