#pragma once
// The game's entry point for the executable and the tests: registers its resources and scenes.
#include <filesystem>
#include <string>

#include "game/scenes/SceneNames.h"

namespace rubble {

class Engine;

// Registers every resource (templates, materials, sprites, clips) and every scene with the engine. The
// systems and services come first, installed where the program sets itself up (`installStandardSystems`,
// `Services::install`, `HttpService::install`, `installHouseAdverts`).
void registerGame(Engine& engine);

// The whole set-up of a game without a player's options, as tests, tools and benchmarks run it: the standard
// systems, the services on `prefsFile` and `dataDir`, the default HTTP client, house adverts that fill every
// slot, and the game registered. The game itself sets up from its command line in `app/main.cpp`.
void installGame(Engine& engine, const std::filesystem::path& prefsFile,
                 const std::filesystem::path& dataDir);

// Opens the first scene, lets it load the preferences and the sound player, then asks for `nextScene`.
// False when a scene is not registered.
bool startGame(Engine& engine, const std::string& nextScene);

}  // namespace rubble
