/*
 * Carries out the delete, edit and play operations of one row in the editor menu's list. The
 * component sits on the delete button, and its file name is set by the code that creates the row.
 * Deleting goes through the shared yes/no dialog, while edit and play both end in launch.
 * Operations look at the file again when they run, because the list was read when the menu started
 * and may be out of date.
 */
#include "game/Scripts/LevelEditor/EditorMenu/editorElementButton.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBox.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/LevelLoader.h"

namespace rubble {

namespace {

// A listener that calls an operation on the component while it still exists.
template <class T>
UiEvent<>::Listener call(T* component, void (T::*operation)()) {
    return [target = Ref<T>(component), operation] {
        if (T* t = target.get()) (t->*operation)();
    };
}

}  // namespace

void editorElementButton::Start() {
    if (Button* del = gameObject().getComponent<Button>())
        del->onClick.addListener(call(this, &editorElementButton::onDeleteClicked));
    if (Button* edit = editButton.get())
        edit->onClick.addListener(call(this, &editorElementButton::launchEditor));
    if (Button* play = playButton.get())
        play->onClick.addListener(call(this, &editorElementButton::launchLevel));
}

// The component's own object is the delete button, so its parent is the whole row; destroying
// gameObject() would take away just that button.
GameObject* editorElementButton::row() const {
    return gameObject().parent();
}

void editorElementButton::alert(const std::string& message) {
    engine().log().error(message);
    if (AlertDialog* a = alertDialog.get()) a->showMessage(message);
}

// Returns false after raising the alert and destroying the row, so callers simply stop; copying
// and uploading rely on it as well.
bool editorElementButton::checkStillThere() {
    if (Services::of(engine()).data().exists(fileName)) return true;
    alert("The level '" + fileName + "' is no longer there.");
    if (GameObject* r = row()) engine().destroy(*r);
    return false;
}

void editorElementButton::onDeleteClicked() {
    DialogBox* dialog = engine().findObjectOfType<DialogBox>();
    if (!dialog) {
        engine().log().warning("DialogBox not found in the scene.");
        return;
    }
    // The dialog keeps the callback until the next question, possibly longer than this row lives,
    // hence the Ref tested at the answer. The no callback is null, which the dialog skips before
    // hiding.
    Ref<editorElementButton> self(this);
    dialog->ShowDialog(
        "Are you sure you want to delete the level '" + fileName + "' ?",
        [self] {
            if (self) self->deleteLevel();
        },
        nullptr);
}

void editorElementButton::deleteLevel() {
    DataFolder& data = Services::of(engine()).data();
    // A file that is already gone counts as deleted; one that stays (a read-only folder) keeps its row.
    if (data.exists(fileName) && !data.remove(fileName) && data.exists(fileName)) {
        alert("The level '" + fileName + "' could not be deleted.");
        return;
    }
    engine().log().info("File was deleted.");
    if (GameObject* r = row()) engine().destroy(*r);
}

void editorElementButton::launch(bool play) {
    if (!checkStillThere()) return;
    // The choice travels to the next scene in static members, so they are set before loadScene.
    // For play, playSaved is true and isEditorMap false; for edit, the reverse. Resetting
    // levelText drops any text left from an earlier launch, leaving the file name to identify the
    // level.
    LevelLoader::playSaved = play;
    TryMap::isEditorMap = !play;
    LevelLoader::levelFileName = fileName;
    LevelLoader::levelText.reset();
    engine().scenes().loadScene(play ? "PlayScene" : "LevelEditor");
}

void editorElementButton::launchEditor() {
    launch(false);
}

void editorElementButton::launchLevel() {
    launch(true);
}

void editorElementButton::dumpFields(nlohmann::json& out) const {
    out["fileName"] = fileName;
}

}  // namespace rubble
