/*
 * Connects the yes button at start and leaves the dialog hidden by scale; an answer runs the last
 * caller's callback before the dialog hides.
 */
#include "game/Scripts/LevelEditor/EditorMenu/DialogBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/UiEvent.h"

namespace rubble {

void DialogBox::Start() {
    gameObject().setActive(true);
    if (Button* yes = yesButton.get())
        yes->onClick.addListener(listenWhileAlive(this, &DialogBox::OnYesButtonClicked));
    Hide();
}

void DialogBox::OnYesButtonClicked() {
    run(onYesAction);
    Hide();
}

void DialogBox::OnNoButtonClicked() {
    run(onNoAction);
    Hide();
}

}  // namespace rubble
