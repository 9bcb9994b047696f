#pragma once
// The twelve built-in levels, each a structure that stands still until struck.
#include <vector>

#include "LevelBuilder.h"

namespace rubble::levelgen {

// Level1 to Level12, in order.
std::vector<LevelBuilder> builtInLevels();

}  // namespace rubble::levelgen
