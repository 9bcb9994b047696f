#pragma once
// The software mixer: plays clips as voices into a stereo float stream.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rubble {

// Names one playback of a clip; ids are never reused, so a stale id simply reads as not playing.
using VoiceId = std::uint64_t;

// Mixes playing voices at kAudioSampleRate. One mutex guards everything, so the audio thread may call mix()
// while game code starts and stops voices. Without an audio device the engine calls advance() instead.
class Mixer {
  public:
    // Starts the clip from its beginning as a new voice. A null or empty clip gives an id that is not
    // playing.
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void stop(VoiceId id);
    bool isPlaying(VoiceId id) const;
    void setVolume(VoiceId id, float volume);
    void stopAll();

    // While paused, mix() writes silence and neither mix() nor advance() moves any voice on.
    void setPaused(bool paused);
    bool paused() const;

    // Writes `frames` interleaved left/right frames: the sum of all voices, clamped to [-1, 1], then moves
    // each voice on. A non-looping voice that reaches its end stops; a looping one wraps to its start.
    void mix(float* stereoOut, int frames);
    // Moves voices on by `seconds` of playback without producing samples (headless runs).
    void advance(double seconds);

    std::size_t playingCount() const;

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        std::size_t position;  // next sample to play
        float volume;
        bool loop;
    };

    // Moves every voice on by `frames` and drops the ones that finished. Caller holds the mutex.
    void advanceFrames(std::uint64_t frames);
    Voice* find(VoiceId id);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
    double pendingFrames_ = 0;  // fraction of a frame left over by advance()
};

}  // namespace rubble
