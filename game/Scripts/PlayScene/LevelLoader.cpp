/*
 * Brings the level into the scene at Start(): a clone of the built-in template, or a level that
 * LoadLevelFromTXT on the same object reads from a file or from memory. The statics choose between
 * these, so they must be set before the scene starts. A notice from the reader is shown and later
 * hidden by a coroutine.
 */
#include "game/Scripts/PlayScene/LevelLoader.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/LoadLevelFromTXT.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/SceneLoader.h"

namespace rubble {

bool LevelLoader::playSaved = false;
std::optional<std::string> LevelLoader::levelFileName;
std::optional<std::string> LevelLoader::levelText;
std::optional<std::string> LevelLoader::sharedLevelId;

void LevelLoader::Start() {
    if (!TryMap::isEditorMap && !playSaved) {
        spawnLevel();
        return;
    }
    LoadLevelFromTXT* reader = gameObject().getComponent<LoadLevelFromTXT>();
    if (!reader) {
        engine().log().error("LevelLoader: no LoadLevelFromTXT on \"" + gameObject().name() + "\"");
        return;
    }
    // Text in memory counts just when playSaved is set; the editor reads its level by file name.
    if (playSaved && levelText)
        reader->loadLevelText(levelFileName.value_or(std::string()), *levelText);
    else
        reader->loadLevel(levelFileName.value_or(std::string()));
    showNotice(reader->lastReport().notice());
}

void LevelLoader::showNotice(const std::string& text) {
    GameObject* notice = levelNotice.get();
    if (text.empty() || !notice) return;
    if (Text* label = notice->getComponentInChildren<Text>(true)) label->text = text;
    notice->setActive(true);
    startCoroutine(HideNotice());
}

Routine LevelLoader::HideNotice() {
    // Real time: the notice goes away even while the game is paused.
    co_await WaitForSecondsRealtime{kNoticeSeconds};
    // Resolved again, since the object may have gone during the wait.
    if (GameObject* notice = levelNotice.get()) notice->setActive(false);
}

void LevelLoader::spawnLevel() {
    GameObject* level = engine().resources().loadTemplate("Level" + std::to_string(SceneLoader::levelToLoad));
    // Stored before the check, so a failed lookup leaves Level null.
    Level = level;
    if (!level) {
        engine().log().error("Impossible de charger le niveau.");
        return;
    }
    engine().instantiate(*level);
}

}  // namespace rubble
