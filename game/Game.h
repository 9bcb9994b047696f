#pragma once
// The game's entry point for the executable and the tests: registers its resources and scenes.
#include <string>

#include "game/scenes/SceneNames.h"

namespace rubble {

class Engine;

// Registers every resource (templates, materials, sprites, clips) and every scene with the engine. The
// systems and services come first, installed where the program sets itself up (`installStandardSystems`,
// `Services::install`, `HttpService::install`, `installHouseAdverts`).
void registerGame(Engine& engine);

// Opens the first scene, lets it load the preferences and the sound player, then asks for `nextScene`.
// False when a scene is not registered.
bool startGame(Engine& engine, const std::string& nextScene);

}  // namespace rubble
