#include "engine/core/Engine.h"
#include "scenes/Scenes.h"
#include "scenes/play/FirePanel.h"
#include "scenes/play/PlayParts.h"
#include "scenes/play/WeaponBar.h"

namespace rubble {

// The play scene: the level to wreck in its world, and the parts the player uses on it.
void buildPlayScene(Engine& engine) {
    PlaySceneObjects objects;
    buildPlayWorld(engine, objects);
    buildWeaponBar(engine, objects);
    buildFirePanel(engine, objects);

    wireWeaponBar(engine, objects);
    wireFirePanel(engine, objects);
}

}  // namespace rubble
