#pragma once
// Plays one clip through the engine's mixer: play from the start, stop, is playing, loop, volume.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace rubble {

class AudioSource : public Component {
    RUBBLE_COMPONENT(AudioSource)
  public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false)
        : clip(std::move(clip)), volume(volume), loop(loop) {}
    // A copy plays nothing until asked.
    AudioSource(const AudioSource& o) : Component(o), clip(o.clip), volume(o.volume), loop(o.loop) {}

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;

    // Starts the clip from its beginning; a source that is playing starts over.
    void play();
    void stop();
    bool isPlaying() const;
    void setVolume(float v);
    // How many times play() was called: lets tests see a restart that leaves the source playing.
    int playCount() const { return playCount_; }

  protected:
    void OnDisable() override { stop(); }
    void OnDestroy() override { stop(); }

  private:
    Mixer* mixer() const;
    VoiceId voice_ = 0;
    int playCount_ = 0;
};

}  // namespace rubble
