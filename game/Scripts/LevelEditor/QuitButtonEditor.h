#pragma once
// The level editor's quit menu: leave for the editor menu with or without saving, or stay.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class EditorNotice;
class SaveConfirmation;

class QuitButtonEditor : public Component {
    RUBBLE_COMPONENT(QuitButtonEditor)
  public:
    static constexpr const char* kEditorMenuScene = "EditorMenu";

    ObjectRef quitMenu;                  // the panel with the menu's buttons
    Ref<EditorNotice> saveFailedNotice;  // tells the player when saving fails
    Ref<SaveConfirmation> confirmation;  // asks first when saving would drop unread lines of the file

    void afficherQuitMenu();   // the editor's quit button: opens the menu
    void cancel();             // closes it
    void quitWithoutSaving();  // changes since the last save are lost
    // Saves with the level writer on this object (after the player confirms, when that drops lines of the
    // file), then leaves; a failed or cancelled save keeps the editor open.
    void quitWithSaving();

  protected:
    void Start() override;

  private:
    void saveAndQuit();
};

}  // namespace rubble
