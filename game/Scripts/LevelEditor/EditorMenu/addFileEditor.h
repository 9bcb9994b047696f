#pragma once
// The editor menu's add button: creates a new, empty level file under a name asked for in the add dialog.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/InputField.h"

namespace rubble {

class AlertDialog;
class DialogBoxAdd;

class addFileEditor : public Component {
    RUBBLE_COMPONENT(addFileEditor)
  public:
    // What a new level file holds: one line the level reader skips, so the level opens empty.
    static constexpr const char* kNewLevelContent = "File content";

    Ref<InputField> fileNameInput;  // the add dialog's name field
    Ref<DialogBoxAdd> dialogBox;
    std::string persistentDataPath;  // read when the component starts
    Ref<AlertDialog> alertDialog;    // where a file that cannot be written is reported

    void AddFile();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;

  private:
    void onYes();
    void onNo();
};

}  // namespace rubble
