#pragma once
// The built-in levels "Level1", "Level2", ... in the resource store: each a template whose children are
// the pieces of resources/levels/LevelN.txt, a level file in the "C" number conventions.

namespace rubble {

class Engine;

// Registers the piece catalogue and every built-in level found in the resources folder.
void registerLevels(Engine& engine);

}  // namespace rubble
