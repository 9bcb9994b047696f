#pragma once
// One row of the editor menu's list: copies the row's level file under a name asked for in the add dialog.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace rubble {

class DialogBoxAdd;

class copyFileEditor : public Component {
    RUBBLE_COMPONENT(copyFileEditor)
  public:
    Ref<InputField> fileNameInput;  // the add dialog's name field; found when the row starts
    Ref<DialogBoxAdd> dialogBox;    // found when the row starts
    std::string baseFilePath;       // full path of the row's level file, the source of the copy
    ObjectRef editorScript;         // the row's delete button, which carries its editorElementButton
    std::string persistentDataPath;
    Ref<Button> copyButton;  // the row's copy button, bound to CopyFile when the row starts

    void CopyFile();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;

  private:
    void onYes();
    void onNo();
};

}  // namespace rubble
