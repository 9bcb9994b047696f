/*
 * Sets the static fields from which the next scene learns what to open. Each of the four setters
 * writes both flags and either fills or resets levelText and sharedLevelId, so neither can linger
 * from an earlier choice. No scene is loaded here, so a setter has to run before the caller's
 * scene switch.
 */
#include "game/Scripts/LevelRoute.h"

#include <utility>

#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/SceneLoader.h"

namespace rubble {

void LevelRoute::playBuiltIn(int32_t level) {
    LevelLoader::playSaved = false;
    LevelLoader::levelText.reset();
    LevelLoader::sharedLevelId.reset();
    TryMap::isEditorMap = false;
    SceneLoader::levelToLoad = level;
}

void LevelRoute::playFile(const std::string& fileName) {
    LevelLoader::playSaved = true;
    TryMap::isEditorMap = false;
    LevelLoader::levelFileName = fileName;
    LevelLoader::levelText.reset();
    LevelLoader::sharedLevelId.reset();
}

void LevelRoute::playText(const std::string& name, std::string text, std::optional<std::string> sharedId) {
    LevelLoader::playSaved = true;
    TryMap::isEditorMap = false;
    LevelLoader::levelFileName = name;
    LevelLoader::levelText = std::move(text);
    LevelLoader::sharedLevelId = std::move(sharedId);
}

void LevelRoute::editFile(const std::string& fileName) {
    LevelLoader::playSaved = false;
    TryMap::isEditorMap = true;
    LevelLoader::levelFileName = fileName;
    // Without this reset, a text left by an earlier playText would still stand beside the new file
    // name.
    LevelLoader::levelText.reset();
    LevelLoader::sharedLevelId.reset();
}

std::optional<std::string> LevelRoute::editedFile() {
    return LevelLoader::levelFileName;
}

}  // namespace rubble
