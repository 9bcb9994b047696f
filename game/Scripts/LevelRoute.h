#pragma once
// Which level the play scene or the editor opens next, and from where: a built-in level, a level file of the
// player's, or a downloaded level played without being saved. The one place that writes the cross-scene
// values that say so (SceneLoader.levelToLoad, LevelLoader.playSaved, .levelFileName, .levelText,
// TryMap.isEditorMap); the caller then switches scene.
#include <cstdint>
#include <optional>
#include <string>

namespace rubble {

class LevelRoute {
  public:
    static void playBuiltIn(int32_t level);
    // A level file of the player's, in the play scene.
    static void playFile(const std::string& fileName);
    // A downloaded level, in the play scene, straight from its text; `name` is what it is known by and
    // `sharedId` the community level's id, if it has one.
    static void playText(const std::string& name, std::string text,
                         std::optional<std::string> sharedId = std::nullopt);
    // A level file of the player's, in the level editor.
    static void editFile(const std::string& fileName);
    // The file the level editor saves into, if it was opened on one.
    static std::optional<std::string> editedFile();
};

}  // namespace rubble
