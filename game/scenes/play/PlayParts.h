#pragma once
// The parts of the play scene. The play scene's builder runs each part's builder in order; a part makes its
// own objects, records in PlaySceneObjects those that other parts wire to, and reads what earlier parts made.
#include "game/scenes/play/PlaySceneObjects.h"

namespace rubble {

class Engine;

// The world: ground, light, main camera and its target, sky, level spawner and the cleaner volume.
void buildPlayWorld(Engine& engine, PlaySceneObjects& objects);

}  // namespace rubble
