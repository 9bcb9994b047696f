/*
 * Ties scene names to the functions that build them. Callers open a scene by its string, as the
 * main menu does with "LevelMenu", so a name changed here must change there too.
 */
#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/play/PlayScenePreparation.h"

namespace rubble {

void registerScenes(Engine& engine) {
    SceneManager& scenes = engine.scenes();
    scenes.registerScene(kFirstScene, buildStartupScene);
    scenes.registerScene("MainMenu", buildMainMenu);
    scenes.registerScene("LevelMenu", buildLevelMenu);
    // Alone in this list, the play scene also passes a preparation function beside its builder.
    scenes.registerScene("PlayScene", buildPlayScene, preparePlayScene);
    scenes.registerScene("LevelEditor", buildLevelEditorScene);
    scenes.registerScene("EditorMenu", buildEditorMenuScene);
    scenes.registerScene("OnlineMenu", buildOnlineMenuScene);
    scenes.registerScene("OnlineAccount", buildOnlineAccountScene);
    scenes.registerScene("CommunityLevels", buildCommunityLevelsScene);
    scenes.registerScene("SettingsMenu", buildSettingsMenuScene);
}

}  // namespace rubble
