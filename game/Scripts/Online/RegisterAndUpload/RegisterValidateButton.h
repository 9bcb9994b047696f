#pragma once
// Sends the typed user name to the server and shows the registration's result; on success it stores the new
// user id, which the account screen uses from its next start on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace rubble {

class RegisterValidateButton : public Component {
    RUBBLE_COMPONENT(RegisterValidateButton)
  public:
    RegisterValidateButton();

    Ref<InputField> usernameInput;
    Ref<Button> validateButton;
    ObjectRef BeforeRegister;
    ObjectRef AfterRegister;
    ObjectRef PanelLoading;
    Ref<Image> AfterRegisterImage;
    Ref<Text> AfterRegisterText;
    std::string ImageSuccess;  // sprite names
    std::string ImageFail;

    // Bound to the validate button.
    void OnValidateButtonClick();

    const std::string& url() const { return url_; }
    void dumpFields(nlohmann::json& out) const override;

  private:
    Routine registration(std::string userName);
    void show(const ObjectRef& o, bool shown);

    std::string url_;
};

}  // namespace rubble
