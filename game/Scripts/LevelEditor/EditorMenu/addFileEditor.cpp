/*
 * Creates a level file in two stages: AddFile opens the name dialog, and onYes checks the typed
 * name and writes the file. A success hides the dialog and loads the menu scene again; a refused
 * name or a failed write returns early and leaves the dialog open.
 */
#include "game/Scripts/LevelEditor/EditorMenu/addFileEditor.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"
#include "engine/services/Services.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBoxAdd.h"

namespace rubble {

void addFileEditor::Start() {
    persistentDataPath = Services::of(engine()).data().path().string();
}

void addFileEditor::AddFile() {
    DialogBoxAdd* dialog = dialogBox.get();
    if (!dialog) return;
    // The callbacks are handed over at each opening, because the dialog keeps only those of its
    // last caller.
    dialog->ShowDialog("Enter the level name:", listenWhileAlive(this, &addFileEditor::onYes),
                       listenWhileAlive(this, &addFileEditor::onNo));
}

void addFileEditor::onYes() {
    DialogBoxAdd* dialog = dialogBox.get();
    if (!dialog) return;
    Log& log = engine().log();
    DataFolder& data = Services::of(engine()).data();
    const std::string name = fileNameInput ? fileNameInput->text() : std::string();
    if (!DataFolder::isValidName(name)) {
        log.info("Invalid name.");
        dialog->showError("Invalid name", DataFolder::kNameRule);
        return;
    }
    // Checked before the write so that a new level does not replace one already saved under this
    // name.
    if (data.exists(name)) {
        log.info("Level already exists. Unable to save.");
        dialog->showError("Level already exists");
        return;
    }
    if (!data.writeText(name, kNewLevelContent)) {
        // The dialog stays open under the message with the typed name, to try again.
        const std::string message = "The level '" + name + "' could not be saved.";
        log.error(message);
        if (AlertDialog* alert = alertDialog.get()) alert->showMessage(message);
        return;
    }
    log.info("Level saved successfully.");
    dialog->Hide();
    // The level list is built when its component starts, so the scene is loaded again to give the
    // new file a row.
    engine().scenes().loadScene("EditorMenu");
}

void addFileEditor::onNo() {
    engine().log().info("File addition canceled.");
    if (DialogBoxAdd* dialog = dialogBox.get()) dialog->Hide();
}

void addFileEditor::dumpFields(nlohmann::json& out) const {
    out["persistentDataPath"] = persistentDataPath;
}

}  // namespace rubble
