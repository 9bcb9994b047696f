#pragma once
// The registration form: the register button is usable exactly while the typed name is 6 to 24 characters.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace rubble {

class RegisterInputField : public Component {
    RUBBLE_COMPONENT(RegisterInputField)
  public:
    Ref<InputField> inputField;
    Ref<Button> registerButton;
    ObjectRef BeforeRegister;
    ObjectRef AfterRegister;

    // Length as the player's text box counts it: UTF-16 code units (a character beyond the BMP counts two).
    static std::size_t utf16Length(const std::string& utf8);

  protected:
    void Start() override;

  private:
    void onTextChanged(const std::string& text);
};

}  // namespace rubble
