#include "engine/audio/AudioSystem.h"

namespace rubble {

void AudioSystem::recordEvent(std::string name) {
    // The oldest half goes once twice the tail has gathered, so that an event costs the same on average.
    if (events_.size() >= 2 * kKeptEvents)
        events_.erase(events_.begin(), events_.begin() + std::ptrdiff_t(kKeptEvents));
    events_.push_back(std::move(name));
    ++eventCount_;
}

std::vector<std::string> AudioSystem::eventsSince(std::size_t count) const {
    const std::size_t firstKept = eventCount_ - events_.size();
    if (count >= eventCount_) return {};
    return {events_.begin() + std::ptrdiff_t(count > firstKept ? count - firstKept : 0), events_.end()};
}

AudioSystem& AudioSystem::of(Engine& engine) {
    return engine.requireSystem<AudioSystem>("AudioSystem");
}

void AudioSystem::endFrame() {
    if (!deviceAttached_) mixer_.advance(engine_.time().unscaledDeltaTime);
}

}  // namespace rubble
