#pragma once
// Photo mode: hides the interface, lets the player turn and zoom the frozen view, and saves the picture
// on one tap into the pictures folder's "rubble" folder (a download in the browser), saying where it went
// or why it could not be saved.
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Text.h"
#include "game/Scripts/PlayScene/Replay/FreeOrbitCamera.h"

namespace rubble {

class PhotoMode : public Component {
    RUBBLE_COMPONENT(PhotoMode)
  public:
    Ref<FreeOrbitCamera> orbit;
    ObjectRef interfaceRoot;   // the play scene's canvas, hidden while taking photos
    ObjectRef photoInterface;  // photo mode's own canvas
    ObjectRef controls;        // its close button and hint, left out of the photo itself
    ObjectRef messagePanel;
    Ref<Text> message;

    static constexpr float kMessageSeconds = 3;
    static constexpr float kTapSlop = 12;  // pixels a tap may move and still take a photo

    void openPhotoMode();
    void closePhotoMode();
    void takePhoto();

    bool isOpen() const { return open_; }
    const std::string& lastMessage() const { return lastMessage_; }
    // The folder photos go into.
    std::filesystem::path folder() const;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void tell(const std::string& text);
    void shotDone(bool saved, const std::string& fileOrError);

    bool open_ = false;
    bool ownsOrbit_ = false;
    bool interfaceWasActive_ = true;
    bool pressed_ = false;
    Vec2 pressAt_{0, 0};
    double messageUntil_ = 0;
    std::string lastMessage_;
};

}  // namespace rubble
