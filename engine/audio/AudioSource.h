#pragma once
// Plays one clip through the engine's mixer: play from the start, stop, is playing, loop, volume, pitch.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace rubble {

class AudioSource : public Component {
    RUBBLE_COMPONENT(AudioSource)
  public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false,
                         AudioBus bus = AudioBus::Effects)
        : clip(std::move(clip)), volume(volume), loop(loop), bus(bus) {}
    // A copy plays nothing until asked.
    AudioSource(const AudioSource& o)
        : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), bus(o.bus), pitch(o.pitch) {}

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    float pitch = 1.0f;  // playback speed: 0.25 plays a quarter as fast, two octaves down

    // Starts the clip from its beginning at `loudness` times the source's volume and `speed` times its pitch
    // (a replay's slow motion); a source that is playing starts over, the old playback fading out under the
    // new one.
    void play(float loudness = 1.0f, float speed = 1.0f);
    void stop();
    bool isPlaying() const;
    void setVolume(float v);
    // Changes the loudness that play() was given, for the playback under way.
    void setLoudness(float loudness);
    void setPitch(float p);
    // How many times play() was called: lets tests see a restart that leaves the source playing.
    int playCount() const { return playCount_; }

  protected:
    void OnDisable() override { stop(); }
    void OnDestroy() override { stop(); }

  private:
    Mixer* mixer() const;
    VoiceId voice_ = 0;
    float loudness_ = 1.0f;
    int playCount_ = 0;
};

}  // namespace rubble
