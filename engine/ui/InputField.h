#pragma once
// A one-line text field: code sets its text, or the player taps it and types key by key.
#include <string>
#include <string_view>

#include "engine/core/UiEvent.h"
#include "engine/ui/Selectable.h"

namespace rubble {

class InputField : public Selectable {
    RUBBLE_COMPONENT(InputField)
  public:
    InputField() = default;
    // A copy (a clone of a template) starts unfocused.
    InputField(const InputField& other);

    UiEvent<std::string> onValueChanged;  // raised with the new text, only when the text changed
    UiEvent<std::string> onEndEdit;       // raised with the text when editing ends (enter, a tap elsewhere)

    const std::string& text() const { return text_; }
    // Raises onValueChanged when the text differs from the current one.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text) { text_ = std::move(text); }

    // Editing. Focusing selects the whole text, so the first key typed replaces it, as in a desktop or
    // phone text box; later keys append. Each key is one change, raising onValueChanged on its own.
    bool isFocused() const { return focused_; }
    void activateInputField();    // focus, when shown and interactable
    void deactivateInputField();  // end editing: raises onEndEdit
    void typeKeys(std::string_view utf8);
    void backspace();  // removes the last character (one UTF-8 sequence), or the selected text

    void pointerUp(Vec2, bool overSelf) override;
    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Widgets; }

  protected:
    void OnDisable() override;

  private:
    std::string text_;
    bool focused_ = false;
    bool allSelected_ = false;
};

}  // namespace rubble
