#include "Game.h"

#include "engine/core/Engine.h"
#include "scenes/Scenes.h"

namespace rubble {

void registerGame(Engine& engine) {
    registerScenes(engine);
}

}  // namespace rubble
