#pragma once
// The editor menu's yes/no question (before a level file is deleted). Yes and no each run their callback,
// when there is one, and hide the dialog. Its no button is bound to OnNoButtonClicked by the scene.
#include "game/Scripts/LevelEditor/EditorMenu/YesNoDialog.h"

namespace rubble {

class DialogBox : public YesNoDialog {
    RUBBLE_COMPONENT(DialogBox)
  public:
    void OnYesButtonClicked();
    void OnNoButtonClicked();

  protected:
    void Start() override;
};

}  // namespace rubble
