/*
 * Connects both buttons at start and hides the dialog until a caller shows it. Yes only passes
 * control to the stored callback, which then hides the dialog or writes a refusal with showError.
 */
#include "game/Scripts/LevelEditor/EditorMenu/DialogBoxAdd.h"

#include "engine/core/GameObject.h"
#include "engine/core/UiEvent.h"
#include "engine/ui/InputField.h"

namespace rubble {

void DialogBoxAdd::Start() {
    gameObject().setActive(true);
    if (Button* yes = yesButton.get())
        yes->onClick.addListener(listenWhileAlive(this, &DialogBoxAdd::OnYesButtonClicked));
    if (Button* no = noButton.get())
        no->onClick.addListener(listenWhileAlive(this, &DialogBoxAdd::OnNoButtonClicked));
    Hide();
}

std::string DialogBoxAdd::typedName() const {
    const InputField* field = gameObject().getComponentInChildren<InputField>(true);
    return field ? field->text() : std::string();
}

void DialogBoxAdd::showError(const std::string& message, const std::string& why) {
    if (Text* line = gameObject().getComponentInChildren<Text>(true)) {
        line->text = message;
        line->color = Color(1, 0, 0, 1);
    }
    // An empty `why` clears the last reason, such as the name rule when the next name is valid but
    // already taken.
    if (Text* detail = detailText.get()) detail->text = why;
}

void DialogBoxAdd::OnYesButtonClicked() {
    run(onYesAction);
}

void DialogBoxAdd::OnNoButtonClicked() {
    run(onNoAction);
    Hide();
}

}  // namespace rubble
