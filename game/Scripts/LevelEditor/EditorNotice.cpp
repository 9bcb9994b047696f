#include "game/Scripts/LevelEditor/EditorNotice.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/SaveLevelToTXT.h"
#include "game/Scripts/LevelRoute.h"

namespace rubble {

void EditorNotice::Start() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

void EditorNotice::show(const std::string& message) {
    if (Text* t = text.get()) t->text = message;
    if (GameObject* p = panel.get()) p->setActive(true);
    if (isRunning(hiding_)) stopCoroutine(hiding_);
    hiding_ = startCoroutine(hideLater());
}

Routine EditorNotice::hideLater() {
    co_await WaitForSecondsRealtime{kShownSeconds};
    if (GameObject* p = panel.get()) p->setActive(false);
}

bool saveEditedLevel(GameObject& holder, EditorNotice* notice) {
    Engine& engine = holder.engine();
    SaveLevelToTXT* writer = holder.getComponent<SaveLevelToTXT>();
    const std::optional<std::string> file = LevelRoute::editedFile();
    const std::string name = file.value_or(std::string());
    if (!writer) {
        engine.log().error("No level writer on \"" + holder.name() + "\": the level is not saved");
    } else if (!file) {
        engine.log().error("The edited level has no file name: it is not saved");
    } else if (writer->saveLevel(name)) {
        return true;
    }
    if (notice)
        notice->show(name.empty() ? "This level has no file to save into: nothing was written."
                                  : "The level could not be saved to \"" + name +
                                        "\". The file keeps what it held before.");
    return false;
}

}  // namespace rubble
