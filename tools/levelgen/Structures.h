#pragma once
// The built-in levels, each a structure that stands still until struck.
#include <vector>

#include "tools/levelgen/LevelBuilder.h"

namespace rubble::levelgen {

// Level1 to Level24, in order.
std::vector<LevelBuilder> builtInLevels();

}  // namespace rubble::levelgen
