#pragma once
// What the editor menu's two yes/no dialogs share: a message, a yes and a no button, the callbacks of the
// last caller, and showing and hiding by scale. The object stays active the whole time, so that other
// components find the dialog by type even while it is hidden.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace rubble {

class YesNoDialog : public Component {
  public:
    using Callback = std::function<void()>;

    Ref<Text> messageText;
    Ref<Text> detailText;  // a second line under the message, saying why; may be absent
    Ref<Button> yesButton;
    Ref<Button> noButton;
    Callback onYesAction;  // may be empty
    Callback onNoAction;   // may be empty

    // Shows the message with the caller's callbacks, replacing the last caller's; the text's colour stays,
    // the detail line is emptied.
    void ShowDialog(const std::string& message, Callback onYes, Callback onNo);
    void Show();  // scale (1, 1, 0)
    void Hide();  // scale (0, 0, 0)
    bool isShown() const;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    // Runs a stored callback; a callback may show the dialog again with new callbacks, so it runs from a
    // copy.
    static void run(const Callback& callback);
};

}  // namespace rubble
