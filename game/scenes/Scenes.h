#pragma once
// Every scene builder of the game, registered by name.
#include <cstdint>
#include <string>

namespace rubble {

class Engine;
class SceneManager;

void registerScenes(Engine& engine);

class GameObject;

// One builder per scene, each in its own file.
void buildStartupScene(Engine& engine);
void buildMainMenu(Engine& engine);
void buildLevelMenu(Engine& engine);
void buildPlayScene(Engine& engine);
void buildLevelEditorScene(Engine& engine);
void buildEditorMenuScene(Engine& engine);
void buildOnlineMenuScene(Engine& engine);
void buildOnlineAccountScene(Engine& engine);
void buildCommunityLevelsScene(Engine& engine);
void buildSettingsMenuScene(Engine& engine);

// Parts that several scenes share.
GameObject& buildSoundPlayer(Engine& engine);

// The main menu's decoration pictures, 1 to 20, and each built-in level's picture, by sprite name.
std::string decoPicture(int k);
std::string levelPicture(int32_t level);
// Whether a built-in level opens only after a rewarded advert.
bool isAdGatedLevel(int32_t level);

}  // namespace rubble
