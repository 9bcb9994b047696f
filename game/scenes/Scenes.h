#pragma once
// Every scene builder of the game, registered by name.

namespace rubble {

class Engine;

void registerScenes(Engine& engine);

class GameObject;

// One builder per scene, each in its own file.
void buildStartupScene(Engine& engine);
void buildPlayScene(Engine& engine);
void buildEditorMenuScene(Engine& engine);
void buildSettingsMenuScene(Engine& engine);

// Parts that several scenes share.
GameObject& buildSoundPlayer(Engine& engine);

}  // namespace rubble
