#pragma once
// A message with a row of buttons whose actions are set one by one; hidden and shown by deactivating and
// activating its object. It hides itself as soon as it is made with its scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace rubble {

class AlertDialog : public Component {
    RUBBLE_COMPONENT(AlertDialog)
  public:
    using Callback = std::function<void()>;

    Ref<Text> messageText;
    std::vector<Ref<Button>> buttons;  // addressed by index from 0
    std::vector<Callback>
        buttonActions;  // the actions of the last Show; buttons get theirs from SetButtonAction

    void Show(const std::string& message, std::vector<Callback> actions);
    void Hide();
    // Button `buttonIndex` runs `action` on a click from now on (nothing, when it is empty); an index
    // outside the buttons changes nothing.
    void SetButtonAction(int32_t buttonIndex, Callback action);

    // A message that the first button closes: how the editor menu reports a file operation that failed.
    void showMessage(const std::string& message);

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Awake() override { Hide(); }
};

}  // namespace rubble
