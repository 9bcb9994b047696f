/*
 * Stands between a request to save and the save itself. It takes the number of skipped lines from
 * the level reader's last report and, when there are some, puts a question in a dialog whose
 * buttons run or drop the save.
 */
#include "game/Scripts/LevelEditor/SaveConfirmation.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/UiEvent.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/LoadLevelFromTXT.h"

namespace rubble {

std::size_t SaveConfirmation::linesLost() const {
    const GameObject* spawner = levelSpawner.get();
    const LoadLevelFromTXT* reader = spawner ? spawner->getComponent<LoadLevelFromTXT>() : nullptr;
    // No spawner or no reader counts as zero lines lost, so confirmThen saves without asking.
    return reader ? reader->lastReport().skipped() : 0;
}

std::string SaveConfirmation::question(std::size_t lines) {
    const std::string n = std::to_string(lines);
    return (lines == 1
                ? "1 line of this level's file could not be read. Saving keeps only the pieces you see: "
                  "that line would be lost for good."
                : n +
                      " lines of this level's file could not be read. Saving keeps only the pieces you "
                      "see: those " +
                      n + " lines would be lost for good.");
}

void SaveConfirmation::confirmThen(std::function<void()> save) {
    const std::size_t lost = linesLost();
    AlertDialog* ask = dialog.get();
    // Tested before the dialog, so that a missing dialog blocks only the saves that would lose
    // lines.
    if (lost == 0) {
        save();
        return;
    }
    if (!ask) {  // nobody to ask: keep the file as it is
        engine().log().error("No dialog to confirm a save that drops " + std::to_string(lost) +
                             " lines: the level is not saved");
        return;
    }
    Ref<AlertDialog> self(ask);
    ask->Show(question(lost), {});
    // This action outlives the call, so it owns the save callback and tests its Ref to the dialog
    // before hiding it.
    ask->SetButtonAction(0, [self, save = std::move(save)] {
        if (self) self->Hide();
        save();
    });
    ask->SetButtonAction(1, listenWhileAlive(ask, &AlertDialog::Hide));
}

void SaveConfirmation::dumpFields(nlohmann::json& out) const {
    out["linesLost"] = linesLost();
}

}  // namespace rubble
