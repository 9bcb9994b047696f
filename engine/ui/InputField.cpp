/*
 * Edits a line of UTF-8 text key by key, with setText() as the path by which typed and deleted
 * characters reach the text and its listeners. Focus is held both here and in the UiSystem, so
 * gaining it, ending the edit and being disabled each update both sides.
 */
#include "engine/ui/InputField.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

namespace {
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

// Listeners and text are copied, while the two editing flags keep their false defaults.
InputField::InputField(const InputField& other)
    : Selectable(other),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit),
      text_(other.text_) {}

void InputField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.invoke(text_);
}

void InputField::activateInputField() {
    if (focused_ || !operable()) return;
    if (UiSystem* ui = engine().system<UiSystem>()) ui->setFocus(this);
    focused_ = true;
    allSelected_ = !text_.empty();
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a listener that calls this again returns at once instead
    // of raising the event twice.
    focused_ = false;
    allSelected_ = false;
    if (UiSystem* ui = engine().system<UiSystem>()) ui->clearFocus(this);
    onEndEdit.invoke(text_);
}

void InputField::typeKeys(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t n = 1;
        while (i + n < utf8.size() && isContinuationByte(utf8[i + n])) ++n;
        const std::string key(utf8.substr(i, n));
        i += n;
        if (key == "\n" || key == "\r") {  // a line break in typed text is the enter key of a one-line field
            // For "\r\n" the second character finds the field unfocused and does nothing, unless a
            // listener focused it again.
            deactivateInputField();
            continue;
        }
        std::string next = allSelected_ ? key : text_ + key;
        allSelected_ = false;
        setText(std::move(next));
    }
}

void InputField::backspace() {
    if (allSelected_) {
        allSelected_ = false;
        setText("");
        return;
    }
    if (text_.empty()) return;
    // Steps back to the sequence's first byte: for "aé" (3 bytes) end goes from 2 to 1, leaving
    // "a".
    std::size_t end = text_.size() - 1;
    while (end > 0 && isContinuationByte(text_[end])) --end;
    setText(text_.substr(0, end));
}

void InputField::pointerUp(Vec2, bool overSelf) {
    if (overSelf) activateInputField();
}

void InputField::OnDisable() {
    // A field hidden while edited stops editing without raising anything: its panel went away.
    if (!focused_) return;
    focused_ = false;
    allSelected_ = false;
    if (UiSystem* ui = engine().system<UiSystem>()) ui->clearFocus(this);
}

void InputField::dumpFields(nlohmann::json& out) const {
    out = {{"type", "InputField"}, {"text", text_}};
}

}  // namespace rubble
