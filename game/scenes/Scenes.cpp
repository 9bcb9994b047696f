#include "scenes/Scenes.h"

#include "Game.h"
#include "engine/core/Engine.h"

namespace rubble {

void registerScenes(Engine& engine) {
    SceneManager& scenes = engine.scenes();
    scenes.registerScene(kFirstScene, buildStartupScene);
    scenes.registerScene("PlayScene", buildPlayScene);
    scenes.registerScene("EditorMenu", buildEditorMenuScene);
    scenes.registerScene("SettingsMenu", buildSettingsMenuScene);
}

}  // namespace rubble
