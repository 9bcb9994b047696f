#include "engine/core/Engine.h"
#include "scenes/Scenes.h"

namespace rubble {

// The scene the game opens first. It carries what every later scene relies on.
void buildStartupScene(Engine& engine) {
    engine.createObject("Startup");
}

}  // namespace rubble
