#pragma once
// The game's sound clips as synthesis recipes, one function per clip.
#include <vector>

#include "tools/soundgen/Synth.h"

namespace rubble::soundgen {

// How a clip's loudness is taken: a one-shot by its loudest 400 ms, a loop by its whole length.
enum class Level { Loudest, Average };

// A clip's file name, the function that synthesises its samples and the loudness it is levelled to (LUFS).
struct Recipe {
    const char* file;
    Samples (*make)();
    Level level;
    float loudness;
};

const std::vector<Recipe>& recipes();

}  // namespace rubble::soundgen
