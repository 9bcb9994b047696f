/*
 * Opens and closes the quit menu panel and leaves for the editor menu scene, with or without a
 * save. The saving path goes through the confirmation when one is set, then through saveAndQuit,
 * which loads the scene only after the save has succeeded.
 */
#include "game/Scripts/LevelEditor/QuitButtonEditor.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiEvent.h"
#include "game/Scripts/LevelEditor/EditorNotice.h"
#include "game/Scripts/LevelEditor/SaveConfirmation.h"

namespace rubble {

void QuitButtonEditor::Start() {
    if (GameObject* menu = quitMenu.get()) menu->setActive(false);
}

void QuitButtonEditor::afficherQuitMenu() {
    if (GameObject* menu = quitMenu.get()) menu->setActive(true);
}

void QuitButtonEditor::cancel() {
    if (GameObject* menu = quitMenu.get()) menu->setActive(false);
}

void QuitButtonEditor::quitWithoutSaving() {
    engine().time().timeScale = 1;
    engine().scenes().loadScene(kEditorMenuScene);
}

void QuitButtonEditor::quitWithSaving() {
    engine().time().timeScale = 1;
    // The confirmation may answer in a later frame, so the callback is tied to this component's
    // lifetime.
    auto saveAndQuit = listenWhileAlive(this, &QuitButtonEditor::saveAndQuit);
    if (SaveConfirmation* ask = confirmation.get())
        ask->confirmThen(saveAndQuit);
    else
        saveAndQuit();
}

void QuitButtonEditor::saveAndQuit() {
    if (!saveEditedLevel(gameObject(), saveFailedNotice.get())) {
        cancel();  // back to the editor, where the notice says what happened
        return;
    }
    engine().scenes().loadScene(kEditorMenuScene);
}

}  // namespace rubble
