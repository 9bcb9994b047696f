#pragma once
// The engine's sound output: the mixer that every audio source plays through, and the journal of sound
// events that started or stopped a sound (the state dump reports it). The window attaches an audio
// device to the mixer; without one, the mixer is advanced by real frame time so sounds still end.
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace rubble {

class AudioSystem : public EngineSystem {
  public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}
    static AudioSystem& of(Engine& engine);

    Mixer& mixer() { return mixer_; }
    // An audio device pulls samples from the mixer itself.
    void setDeviceAttached(bool attached) { deviceAttached_ = attached; }
    bool deviceAttached() const { return deviceAttached_; }

    // Names of sound events that started or stopped a sound, oldest first: a bounded tail (at least the last
    // kKeptEvents) so that a long session does not keep every event of the run.
    static constexpr std::size_t kKeptEvents = 1000;
    void recordEvent(std::string name);
    const std::vector<std::string>& events() const { return events_; }
    // Events recorded so far, kept or not.
    std::size_t eventCount() const { return eventCount_; }
    // The kept events among those recorded after the first `count` (a value of eventCount()).
    std::vector<std::string> eventsSince(std::size_t count) const;

    void endFrame() override;

  private:
    Engine& engine_;
    Mixer mixer_;
    bool deviceAttached_ = false;
    std::vector<std::string> events_;
    std::size_t eventCount_ = 0;
};

}  // namespace rubble
