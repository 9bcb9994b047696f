#pragma once
// The play scene's scene loader: its loading panel, and the pause menu's restart and quit bound to it.
#include "game/scenes/play/PlaySceneObjects.h"

namespace rubble {

class Engine;

void buildSceneLoaderPart(Engine& engine, PlaySceneObjects& objects);
void wireSceneLoaderPart(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
