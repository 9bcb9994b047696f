/*
 * Ties a list row's delete, edit and play buttons to the level file in fileName. Deleting first
 * asks through the scene's DialogBox, whose yes callback runs deleteLevel. Editing and playing
 * share launch, which checks that the file still exists, records it in LevelRoute and then loads
 * the matching scene. The row is destroyed once its file has been removed or is found to be gone,
 * while a failed removal leaves it in the list.
 */
#include "game/Scripts/LevelEditor/EditorMenu/editorElementButton.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"
#include "engine/services/Services.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBox.h"
#include "game/Scripts/LevelRoute.h"

namespace rubble {

void editorElementButton::Start() {
    if (Button* del = gameObject().getComponent<Button>())
        del->onClick.addListener(listenWhileAlive(this, &editorElementButton::onDeleteClicked));
    if (Button* edit = editButton.get())
        edit->onClick.addListener(listenWhileAlive(this, &editorElementButton::launchEditor));
    if (Button* play = playButton.get())
        play->onClick.addListener(listenWhileAlive(this, &editorElementButton::launchLevel));
}

GameObject* editorElementButton::row() const {
    return gameObject().parent();
}

void editorElementButton::alert(const std::string& message) {
    engine().log().error(message);
    if (AlertDialog* a = alertDialog.get()) a->showMessage(message);
}

bool editorElementButton::checkStillThere() {
    if (Services::of(engine()).data().exists(fileName)) return true;
    alert("The level '" + fileName + "' is no longer there.");
    // This button is a child of the row, so destroying the row takes this component with it;
    // launch returns at once on false.
    if (GameObject* r = row()) engine().destroy(*r);
    return false;
}

void editorElementButton::onDeleteClicked() {
    DialogBox* dialog = engine().findObjectOfType<DialogBox>();
    if (!dialog) {
        engine().log().warning("DialogBox not found in the scene.");
        return;
    }
    dialog->ShowDialog("Are you sure you want to delete the level '" + fileName + "' ?",
                       listenWhileAlive(this, &editorElementButton::deleteLevel), nullptr);
}

void editorElementButton::deleteLevel() {
    // The second exists call tells a removal that failed from a file that vanished between the
    // first check and remove.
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
    // The file is recorded before the scene change because loadScene is given only a scene name.
    if (play)
        LevelRoute::playFile(fileName);
    else
        LevelRoute::editFile(fileName);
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
