#pragma once
// Saving the picture the window shows as a photo: game code asks for one, the window writes the next frame
// it draws (the desktop into a PNG file, the browser as a download) and reports back.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace rubble {

class PhotoCapture : public EngineSystem {
  public:
    // The engine's photo service, one of the standard systems (with no writer: photos then fail with a
    // message until the window installs one).
    static PhotoCapture& of(Engine& engine);

    // Writes the frame just drawn to a file; false with `error` set when it cannot. Installed by the window.
    using Writer = std::function<bool(const std::filesystem::path& file, std::string& error)>;
    // Told the file written, or why it was not.
    using Done = std::function<void(bool saved, const std::string& fileOrError)>;

    std::filesystem::path picturesFolder{"."};  // the player's pictures folder, set by the platform
    bool downloads = false;                     // the browser build hands photos to the browser as downloads
    Writer writer;

    // Asks for the next drawn frame; a request still waiting is replaced.
    void request(std::filesystem::path file, Done done);
    bool pending() const { return pending_; }
    // Saves the pending photo with the writer and reports; the window calls this after drawing a frame.
    void fulfil();

  private:
    bool pending_ = false;
    std::filesystem::path file_;
    Done done_;
};

}  // namespace rubble
