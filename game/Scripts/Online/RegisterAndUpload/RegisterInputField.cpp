/*
 * Each text change recounts the name in UTF-16 units and sets the register button from the count;
 * Start attaches that listener.
 */
#include "game/Scripts/Online/RegisterAndUpload/RegisterInputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/UiEvent.h"

namespace rubble {

std::size_t RegisterInputField::utf16Length(const std::string& utf8) {
    std::size_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte belongs to the character before it
        // A lead byte from 0xF0 on starts a four-byte character, a surrogate pair in UTF-16: "é"
        // (C3 A9) counts 1, an emoji (F0 9F 98 80) counts 2.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

void RegisterInputField::Start() {
    if (registerButton) registerButton->setInteractable(false);
    if (inputField) {
        inputField->onValueChanged.addListener(listenWhileAlive(this, &RegisterInputField::onTextChanged));
    }
    if (GameObject* o = BeforeRegister.get()) o->setActive(true);
    if (GameObject* o = AfterRegister.get()) o->setActive(false);
}

void RegisterInputField::onTextChanged(const std::string& text) {
    const std::size_t n = utf16Length(text);
    if (registerButton) registerButton->setInteractable(n >= 6 && n <= 24);
}

}  // namespace rubble
