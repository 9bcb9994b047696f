/*
 * Runs photo mode from opening to the saved file. Opening swaps the interfaces and lets a drag
 * turn the orbit camera; Update() then tells a tap from a drag and calls takePhoto(), which hides
 * the controls and asks PhotoCapture for the picture. The outcome comes back through shotDone(),
 * which shows the controls again and tells the player. Closing undoes what opening changed, so the
 * state saved on opening must last until then.
 */
#include "game/Scripts/PlayScene/Replay/PhotoMode.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"
#include "engine/input/Input.h"
#include "engine/services/PhotoCapture.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/PlayScene/Replay/ScreenPointer.h"

namespace rubble {

namespace fs = std::filesystem;

namespace {

// rubble-YYYYMMDD-HHMMSS.png, with a number added when a photo of that second exists.
fs::path freshName(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "rubble-%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    fs::path file = folder / (std::string(stamp) + ".png");
    // The second photo of one second ends in -2, the third in -3. With an error code exists() does
    // not throw: a failed check counts as a free name.
    for (int n = 2; fs::exists(file, ec) && n < 1000; ++n)
        file = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace

fs::path PhotoMode::folder() const {
    return PhotoCapture::of(engine()).picturesFolder / "rubble";
}

void PhotoMode::openPhotoMode() {
    if (open_) return;
    open_ = true;
    if (GameObject* ui = interfaceRoot.get()) {
        interfaceWasActive_ = ui->activeSelf();
        ui->setActive(false);
    }
    if (GameObject* view = photoInterface.get()) view->setActive(true);
    if (GameObject* c = controls.get()) c->setActive(true);
    if (GameObject* m = messagePanel.get()) m->setActive(false);
    // A replay may already be running the orbit. Then photo mode only borrows it and must not end
    // it on closing, or the replay would lose its camera.
    ownsOrbit_ = orbit && !orbit->active();
    if (ownsOrbit_) orbit->begin();
    if (orbit) orbit->dragToTurn = true;
    // A press made before opening is forgotten, so its release cannot take a photo.
    pressed_ = false;
}

void PhotoMode::closePhotoMode() {
    if (!open_) return;
    open_ = false;
    if (orbit) {
        orbit->dragToTurn = false;
        if (ownsOrbit_) orbit->end();
    }
    ownsOrbit_ = false;
    if (GameObject* view = photoInterface.get()) view->setActive(false);
    if (GameObject* ui = interfaceRoot.get()) ui->setActive(interfaceWasActive_);
}

void PhotoMode::takePhoto() {
    if (!open_) return;
    PhotoCapture& capture = PhotoCapture::of(engine());
    fs::path file = "photo.png";
    if (!capture.downloads) {
        const fs::path where = folder();
        std::error_code ec;
        fs::create_directories(where, ec);
        // A folder that exists already is no error; the second test catches a plain file of that
        // name.
        if (ec || !fs::is_directory(where, ec)) {
            shotDone(false, "the folder " + where.string() + " cannot be written");
            return;
        }
        file = freshName(where);
    } else {
        // A download has no folder of its own, so only the bare file name is passed on.
        file = freshName(".").filename();
    }
    // The close button and the hint stay out of the picture; the message comes back with them.
    if (GameObject* c = controls.get()) c->setActive(false);
    if (GameObject* m = messagePanel.get()) m->setActive(false);
    capture.request(file, listenWhileAlive(this, &PhotoMode::shotDone));
}

void PhotoMode::shotDone(bool saved, const std::string& fileOrError) {
    // The result may come after photo mode was closed; the controls then stay off.
    if (GameObject* c = controls.get()) c->setActive(open_);
    if (saved) {
        engine().log().info("photo saved to " + fileOrError);
        tell("Photo saved: " + fileOrError);
    } else {
        engine().log().error("cannot save the photo: " + fileOrError);
        tell("Cannot save the photo: " + fileOrError);
    }
}

void PhotoMode::tell(const std::string& text) {
    lastMessage_ = text;
    if (message) message->text = text;
    if (GameObject* m = messagePanel.get()) m->setActive(true);
    // Unscaled time runs on while the game is frozen, so the message still goes away.
    messageUntil_ = engine().time().unscaledTime + kMessageSeconds;
}

void PhotoMode::Update() {
    if (!open_) return;
    if (GameObject* m = messagePanel.get();
        m && m->activeSelf() && engine().time().unscaledTime > messageUntil_)
        m->setActive(false);
    // A tap on the open screen takes the photo; a drag turns the view instead.
    const ScreenPointer pointer = ScreenPointer::of(Input::of(engine()));
    if (pointer.down) {
        const UiSystem* ui = engine().system<UiSystem>();
        pressed_ = !(ui && ui->isPointerOverUi(pointer.position));
        pressAt_ = pointer.position;
    }
    if (pointer.up && pressed_) {
        pressed_ = false;
        // Measured straight from press to release: a move of (6, 8) pixels is 10 long and takes
        // the photo, one of (10, 10) is about 14 and does not.
        if (glm::length(pointer.position - pressAt_) <= kTapSlop) takePhoto();
    }
}

void PhotoMode::OnDestroy() {
    // Destroyed while open, it still gives back the interface and the camera; when closed already
    // this does nothing.
    closePhotoMode();
}

void PhotoMode::dumpFields(nlohmann::json& out) const {
    out["open"] = open_;
    if (!lastMessage_.empty()) out["message"] = lastMessage_;
}

}  // namespace rubble
