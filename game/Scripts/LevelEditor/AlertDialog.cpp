/*
 * Shows a message and wires clicks on its buttons. `Show` stores its actions without connecting
 * them, so a caller follows it with `SetButtonAction` for each button, as `showMessage` does for
 * the first.
 */
#include "game/Scripts/LevelEditor/AlertDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/UiEvent.h"

namespace rubble {

void AlertDialog::Show(const std::string& message, std::vector<Callback> actions) {
    if (Text* t = messageText.get()) t->text = message;
    buttonActions = std::move(actions);
    gameObject().setActive(true);
}

void AlertDialog::Hide() {
    gameObject().setActive(false);
}

void AlertDialog::SetButtonAction(int32_t buttonIndex, Callback action) {
    if (buttonIndex < 0 || std::size_t(buttonIndex) >= buttons.size()) return;
    Button* button = buttons[std::size_t(buttonIndex)].get();
    if (!button) return;
    // The dialog is reused: without this, a click would also run the action set for an earlier
    // message.
    button->onClick.removeAllListeners();
    button->onClick.addListener([action = std::move(action)] {
        if (action) action();
    });
}

void AlertDialog::showMessage(const std::string& message) {
    auto close = listenWhileAlive(this, &AlertDialog::Hide);
    Show(message, {close});
    SetButtonAction(0, close);
}

void AlertDialog::dumpFields(nlohmann::json& out) const {
    out["shown"] = gameObject().activeSelf();
    out["buttons"] = buttons.size();
}

}  // namespace rubble
