#pragma once
// The editor menu's name prompt (a new level, a copy): a yes/no question over a name field. Yes runs its
// callback and leaves the dialog open, since the callback decides whether the name is accepted; no runs
// its callback and hides the dialog.
#include "game/Scripts/LevelEditor/EditorMenu/YesNoDialog.h"

namespace rubble {

class DialogBoxAdd : public YesNoDialog {
    RUBBLE_COMPONENT(DialogBoxAdd)
  public:
    void OnYesButtonClicked();
    void OnNoButtonClicked();

    // The name the player typed in the dialog's name field ("" when it has none).
    std::string typedName() const;
    // Writes a refusal in red over the message line (the first text under the dialog; it stays red), and
    // why in the detail line.
    void showError(const std::string& message, const std::string& why = {});

  protected:
    void Start() override;
};

}  // namespace rubble
