#pragma once
// The software mixer: plays clips as voices into a stereo float stream, through two buses (effects and
// music) and a master bus with a peak limiter, so that no sum of voices ever reaches full scale.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rubble {

// Names one playback of a clip; ids are never reused, so a stale id simply reads as not playing.
using VoiceId = std::uint64_t;

// The groups of voices whose loudness the player sets apart.
enum class AudioBus { Effects, Music };
constexpr int kAudioBusCount = 2;

// Mixes playing voices at kAudioSampleRate. One mutex guards everything, so the audio thread may call mix()
// while game code starts and stops voices. Without an audio device the engine calls advance() instead.
//
// Nothing the mixer does makes a step in its output: a voice fades in over kFadeInFrames when it starts,
// fades out over kFadeOutFrames when it is stopped (a voice restarted by its source is stopped, so the old
// playback fades under the new one), and every volume glides to its new value over kFadeOutFrames.
class Mixer {
  public:
    static constexpr int kFadeInFrames = 44;    // 1 ms: keeps a transient, hides a start mid-wave
    static constexpr int kFadeOutFrames = 220;  // 5 ms
    // The limiter's ceiling: about -1 dBFS. Its attack is immediate and it lets go over kReleaseSeconds.
    static constexpr float kCeiling = 0.89f;
    static constexpr float kReleaseSeconds = 0.15f;

    // Starts the clip from its beginning as a new voice, at `rate` times its speed (which also shifts its
    // pitch). A null or empty clip gives an id that is not playing.
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                 AudioBus bus = AudioBus::Effects, float rate = 1.0f);
    // The voice fades out and reads as not playing from now on.
    void stop(VoiceId id);
    bool isPlaying(VoiceId id) const;
    void setVolume(VoiceId id, float volume);
    void setRate(VoiceId id, float rate);
    void stopAll();

    // Volumes of the buses and of the whole output, 0 to 1 (1 at first).
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const;
    void setMasterVolume(float volume);
    float masterVolume() const;

    // While paused, mix() writes silence and neither mix() nor advance() moves any voice on.
    void setPaused(bool paused);
    bool paused() const;

    // Writes `frames` interleaved left/right frames: the sum of all voices through the master limiter, then
    // moves each voice on. A non-looping voice that reaches its end stops; a looping one wraps to its start.
    void mix(float* stereoOut, int frames);
    // Moves voices on by `seconds` of playback without producing samples (headless runs); voices that were
    // fading out are gone.
    void advance(double seconds);

    // Voices playing, not counting those fading out.
    std::size_t playingCount() const;

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position;  // next sample to play, in the clip's samples
        float rate;
        float volume;  // what the voice is set to
        float gain;    // where its gain is now, gliding to `volume` (or to 0 while stopping)
        AudioBus bus;
        bool loop;
        bool stopping;
        int fadeIn = 0;         // frames of the fade-in played so far
        float glideStep = 0;    // how far `gain` moves a frame
        bool finished = false;  // to be dropped at the end of this mix
    };
    // A gain that glides towards its target by a fixed amount a frame.
    struct Glide {
        float current = 1, target = 1;
        float next(float stepPerFrame);
    };

    void mixVoice(Voice& voice, float* stereoOut, int frames);
    // Moves every voice on by `frames` and drops the ones that finished. Caller holds the mutex.
    void advanceFrames(double frames);
    void limit(float* stereoOut, int frames);
    Voice* find(VoiceId id);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
    double pendingFrames_ = 0;  // fraction of a frame left over by advance()
    Glide master_;
    std::array<Glide, kAudioBusCount> buses_;
    std::array<std::vector<float>, kAudioBusCount> busGains_;  // per frame of the current mix() call
    float envelope_ = 0;                                       // the limiter's peak follower
};

}  // namespace rubble
