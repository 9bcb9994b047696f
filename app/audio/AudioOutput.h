#pragma once
// The sound card through SDL: 44.1 kHz stereo float, whose callback pulls samples from a source (the
// engine's mixer) on SDL's audio thread.
#include <SDL.h>

#include <functional>
#include <string>

namespace rubble {

class AudioOutput {
  public:
    using Source = std::function<void(float* stereoOut, int frames)>;
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts SDL audio and opens the default device; `error` says why not (no sound card).
    bool open(Source source, std::string& error);
    bool isOpen() const { return device_ != 0; }
    // Stops the callback; the source is not called again.
    void close();
    void setPaused(bool paused);
    // Frames the callback has asked for since the device opened.
    long long framesPulled() const;

  private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);
    Source source_;
    SDL_AudioDeviceID device_ = 0;
    bool audioStarted_ = false;
    long long framesPulled_ = 0;  // written on the audio thread, read under the device lock
};

}  // namespace rubble
