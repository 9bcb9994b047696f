#pragma once
// The built-in levels "Level1", "Level2", ... in the resource store: each a template whose children are
// the pieces of resources/levels/LevelN.txt, a level file in the "C" number conventions.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace rubble {

class Engine;

// The numbers of the built-in levels in the resources folder, in ascending order.
std::vector<int32_t> builtInLevelNumbers();
// The file of built-in level `number`.
std::filesystem::path builtInLevelFile(int32_t number);

// Registers the piece catalogue and every built-in level found in the resources folder.
void registerLevels(Engine& engine);

}  // namespace rubble
