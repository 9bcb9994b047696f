#include "app/audio/AudioOutput.h"

#include <algorithm>

#if RUBBLE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace rubble {

namespace {
#if RUBBLE_ALSA
// ALSA writes a line to stderr for every device it probes and misses; on a machine without a sound card that
// is a screenful before the game's own warning. SDL loads the same libasound, so this handler quiets it
// there; what failed still reaches the player through SDL's error.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif
}  // namespace

AudioOutput::~AudioOutput() {
    close();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::close() {
    // SDL waits for a running callback before it closes the device. Zeroing device_ lets the
    // destructor call this again without effect.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

bool AudioOutput::open(Source source, std::string& error) {
#if RUBBLE_ALSA
    snd_lib_error_set_handler(&quietAlsa);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return false;
    }
    audioStarted_ = true;
    source_ = std::move(source);
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &AudioOutput::fill;
    want.userdata = this;
    SDL_AudioSpec got{};
    // No allowed changes: SDL converts to whatever the device really plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        error = std::string("cannot open an audio device: ") + SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::setPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

long long AudioOutput::framesPulled() const {
    if (!device_) return framesPulled_;  // no callback runs any more
    SDL_LockAudioDevice(device_);
    long long n = framesPulled_;
    SDL_UnlockAudioDevice(device_);
    return n;
}

void SDLCALL AudioOutput::fill(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    const int frames = bytes / int(sizeof(float) * kChannels);
    // Silence first, so an empty source is heard as nothing. A block of 8192 bytes is 1024 frames
    // of two 4-byte floats.
    std::fill(samples, samples + frames * kChannels, 0.0f);
    if (out->source_) out->source_(samples, frames);
    out->framesPulled_ += frames;
}

}  // namespace rubble
