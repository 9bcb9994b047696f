#pragma once
// The level editor's quit menu: leave for the editor menu with or without saving, or stay.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class EditorNotice;

class QuitButtonEditor : public Component {
    RUBBLE_COMPONENT(QuitButtonEditor)
  public:
    static constexpr const char* kEditorMenuScene = "EditorMenu";

    ObjectRef quitMenu;                  // the panel with the menu's buttons
    Ref<EditorNotice> saveFailedNotice;  // tells the player when saving fails

    void afficherQuitMenu();   // the editor's quit button: opens the menu
    void cancel();             // closes it
    void quitWithoutSaving();  // changes since the last save are lost
    // Saves with the level writer on this object, then leaves; a failed save keeps the editor open.
    void quitWithSaving();

  protected:
    void Start() override;
};

}  // namespace rubble
