#pragma once
// The game's entry point for the executable and the tests: registers its resources and scenes.
#include <string>

namespace rubble {

class Engine;

// Name of the scene the game opens first; it loads the preferences and then opens the next scene.
inline constexpr const char* kFirstScene = "Startup";

// Registers every resource (templates, materials, sprites, clips) and every scene with the engine.
void registerGame(Engine& engine);

}  // namespace rubble
