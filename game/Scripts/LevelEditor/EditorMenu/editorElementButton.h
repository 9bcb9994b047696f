#pragma once
// One row of the editor menu's list, on the row's delete button: the level file the row stands for, its
// delete question, and opening the level in the editor or playing it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"

namespace rubble {

class AlertDialog;

class editorElementButton : public Component {
    RUBBLE_COMPONENT(editorElementButton)
  public:
    // The level's full file name in the persistent data folder (extension included), set by the list.
    std::string fileName;
    // The row's edit and play buttons, bound here when the row starts, as this object's delete button is.
    Ref<Button> editButton;
    Ref<Button> playButton;
    // Where a file operation that failed is reported (set by the list).
    Ref<AlertDialog> alertDialog;

    void launchEditor();
    void launchLevel();
    // The delete button's handler: asks the delete question.
    void onDeleteClicked();

    // The row this button belongs to (the button's parent), which goes when its file goes.
    GameObject* row() const;
    // Reports that the file vanished behind the menu's back and takes its row away; false then.
    bool checkStillThere();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;

  private:
    void deleteLevel();
    void launch(bool play);
    void alert(const std::string& message);
};

}  // namespace rubble
