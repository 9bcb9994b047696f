/*
 * Copies the level of the list row that editorScript points to, under a name asked for in the
 * scene's add dialog. Start finds the dialog and connects the copy button; CopyFile opens the
 * dialog, and onYes checks the new name first, then the source file, and then copies. A success
 * loads the menu scene again so that the copy gets a row. A refused name or a failed copy leaves
 * the dialog open, while a missing source closes it.
 */
#include "game/Scripts/LevelEditor/EditorMenu/copyFileEditor.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"
#include "engine/services/Services.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBoxAdd.h"
#include "game/Scripts/LevelEditor/EditorMenu/editorElementButton.h"

namespace rubble {

namespace {

// Gives null when the reference is empty or its object has no row component, so callers test the
// result.
editorElementButton* rowOf(const ObjectRef& editorScript) {
    return editorScript ? editorScript->getComponent<editorElementButton>() : nullptr;
}

}  // namespace

void copyFileEditor::Start() {
    if (DialogBoxAdd* dialog = engine().findObjectOfType<DialogBoxAdd>()) {
        dialogBox = dialog;
        fileNameInput = dialog->gameObject().getComponentInChildren<InputField>(true);
    }
    const DataFolder& data = Services::of(engine()).data();
    persistentDataPath = data.path().string();
    // This path is only kept for dumpFields; the copy itself takes the file name from the row.
    if (editorElementButton* row = rowOf(editorScript)) baseFilePath = (data.path() / row->fileName).string();
    if (Button* copy = copyButton.get())
        copy->onClick.addListener(listenWhileAlive(this, &copyFileEditor::CopyFile));
}

void copyFileEditor::CopyFile() {
    DialogBoxAdd* dialog = dialogBox.get();
    if (!dialog) {
        engine().log().warning("DialogBoxAdd not found in the scene.");
        return;
    }
    dialog->ShowDialog("Enter the clone name:", listenWhileAlive(this, &copyFileEditor::onYes),
                       listenWhileAlive(this, &copyFileEditor::onNo));
}

void copyFileEditor::onYes() {
    DialogBoxAdd* dialog = dialogBox.get();
    // Looked up again at the answer, since the row or the dialog may have gone while the question
    // was open.
    editorElementButton* row = rowOf(editorScript);
    if (!dialog || !row) return;
    Log& log = engine().log();
    DataFolder& data = Services::of(engine()).data();
    const std::string name = fileNameInput ? fileNameInput->text() : std::string();
    log.info(name);
    if (!DataFolder::isValidName(name)) {
        log.info("Invalid file name.");
        dialog->showError("Invalid name", DataFolder::kNameRule);
        return;
    }
    // An existing level is not overwritten; typing the row's own full file name is refused here
    // too.
    if (data.exists(name)) {
        log.info("File already exists. Unable to copy.");
        dialog->showError("Level already exists");
        return;
    }
    // The source can disappear while the dialog is open. Another name would not help then, so the
    // dialog closes.
    if (!row->checkStillThere()) {
        dialog->Hide();
        return;
    }
    if (!data.copy(row->fileName, name)) {
        // The dialog stays open under the message with the typed name, to try again.
        const std::string message =
            "The level '" + row->fileName + "' could not be copied to '" + name + "'.";
        log.error(message);
        if (AlertDialog* alert = row->alertDialog.get()) alert->showMessage(message);
        return;
    }
    log.info("File copied successfully.");
    dialog->Hide();
    engine().scenes().loadScene("EditorMenu");
}

void copyFileEditor::onNo() {
    engine().log().info("File copy canceled.");
    if (DialogBoxAdd* dialog = dialogBox.get()) dialog->Hide();
}

void copyFileEditor::dumpFields(nlohmann::json& out) const {
    out["baseFilePath"] = baseFilePath;
    out["persistentDataPath"] = persistentDataPath;
}

}  // namespace rubble
