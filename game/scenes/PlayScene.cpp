#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/play/BackToEditor.h"
#include "game/scenes/play/BulldozerPart.h"
#include "game/scenes/play/CameraControls.h"
#include "game/scenes/play/DropMarkerPart.h"
#include "game/scenes/play/FirePanel.h"
#include "game/scenes/play/LevelNotice.h"
#include "game/scenes/play/PlayMenu.h"
#include "game/scenes/play/PlayParts.h"
#include "game/scenes/play/QuakePanels.h"
#include "game/scenes/play/ReplayPart.h"
#include "game/scenes/play/SceneLoaderPart.h"
#include "game/scenes/play/WeaponBar.h"
#include "game/scenes/play/WreckGoalsPart.h"
#include "game/scenes/presentation/ScenePresentation.h"
#include "game/templates/BuiltInLevels.h"

namespace rubble {

namespace {

// The built-in level after the one being played that opens without an advert; 0 after the last, and for
// a level file.
int32_t nextFreeLevel() {
    if (LevelLoader::playSaved || TryMap::isEditorMap) return 0;
    for (int32_t level : builtInLevelNumbers())
        if (level > SceneLoader::levelToLoad && !isAdGatedLevel(level)) return level;
    return 0;
}

}  // namespace

// The play scene: the level to wreck in its world, and the parts the player uses on it.
void buildPlayScene(Engine& engine) {
    PlaySceneObjects objects;
    buildPlayWorld(engine, objects);
    buildPlayMenu(engine, objects);  // before every part that puts controls under its views
    buildWeaponBar(engine, objects);
    buildFirePanel(engine, objects);
    buildQuakePanels(engine, objects);
    buildCameraControls(engine, objects);
    buildDropMarker(engine, objects);
    buildBulldozerPart(engine, objects);
    buildBackToEditorButton(engine, objects);
    buildSceneLoaderPart(engine, objects);
    buildReplayPart(engine, objects);
    buildWreckGoals(engine, objects, nextFreeLevel());
    buildLevelNotice(engine, objects);  // over the other views

    wireWeaponBar(engine, objects);
    wireFirePanel(engine, objects);
    wireQuakePanels(engine, objects);
    wireCameraControls(engine, objects);
    wireDropMarker(engine, objects);  // after the camera's orbit, whose pitch it watches
    wireBulldozerPart(engine, objects);
    wireBackToEditorButton(engine, objects);
    wirePlayMenu(engine, objects);
    wireSceneLoaderPart(engine, objects);

    addScenePresentation(engine, objects.ground.get(), objects.light.get(), objects.canvas.get());
    if (GameObject* quake = objects.earthquakeUI.get())
        if (GameObject* intensity = quake->findChild("IntensitySlider"))
            colourSliderFill(engine, *intensity->getComponent<Slider>());
}

}  // namespace rubble
