#pragma once
// The upload button of an editor-menu row: shares the row's level with other players, then its thumbnail (the
// level drawn standing, LevelThumbnail). Greyed while this device has no account; the server's answer (or why
// the level was refused) shows in the menu's alert.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

namespace rubble {

class UploadLevelButton : public Component {
    RUBBLE_COMPONENT(UploadLevelButton)
  public:
    // The row's object that carries its editorElementButton (set in the row template).
    ObjectRef editorScript;
    // This button (set in the row template).
    Ref<Button> uploadButton;

    void UploadLevel();

  protected:
    void Start() override;

  private:
    Routine upload(std::string fileName, std::string levelName, std::string text, std::string userId);
    // The level's picture as a JPEG within the server's limits; nothing when it cannot be drawn.
    std::optional<std::string> thumbnailOf(const std::string& text);
    void tell(const std::string& message);
    bool uploading_ = false;
};

}  // namespace rubble
