/*
 * Puts an empty, hidden line of text on the canvas and hands it to the loader on the level
 * spawner, so both objects have to be recorded before this runs.
 */
#include "game/scenes/play/LevelNotice.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

using namespace widgets;

void buildLevelNotice(Engine& engine, PlaySceneObjects& objects) {
    GameObject* canvas = objects.canvas.get();
    GameObject* spawner = objects.levelSpawner.get();
    if (!canvas || !spawner) {
        engine.log().error("The level notice needs the canvas and the level spawner");
        return;
    }
    // Below the weapon bar, across the middle; touches pass through it to the scene.
    GameObject& notice = panel(engine, *canvas, "levelNotice", {{0.5f, 1}, {0.5f, 1}, {0, -290}, {1100, 90}});
    notice.getComponent<Image>()->raycastTarget = false;
    label(engine, notice, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1060, 90}}, "", kFontSize,
          TextAlignment::MiddleCenter);
    notice.setActive(false);
    // PlaySceneObjects has no field for the notice, so this is where it is handed on; with no
    // LevelLoader it stays built but hidden.
    if (auto* loader = spawner->getComponent<LevelLoader>()) loader->levelNotice = notice;
}

}  // namespace rubble
