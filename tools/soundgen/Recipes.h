#pragma once
// The game's sound clips as synthesis recipes, one function per clip.
#include <vector>

#include "tools/soundgen/Synth.h"

namespace rubble::soundgen {

// A clip's file name and the function that synthesises its samples.
struct Recipe {
    const char* file;
    Samples (*make)();
};

const std::vector<Recipe>& recipes();

}  // namespace rubble::soundgen
