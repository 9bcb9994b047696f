#include "engine/core/Engine.h"
#include "scenes/Scenes.h"
#include "scenes/play/FirePanel.h"
#include "scenes/play/PlayParts.h"

namespace rubble {

// The play scene: the level to wreck in its world, and the parts the player uses on it.
void buildPlayScene(Engine& engine) {
    PlaySceneObjects objects;
    buildPlayWorld(engine, objects);
    buildFirePanel(engine, objects);
    wireFirePanel(engine, objects);
}

}  // namespace rubble
