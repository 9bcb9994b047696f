#include "engine/audio/AudioSystem.h"

namespace rubble {

AudioSystem& AudioSystem::of(Engine& engine) {
    if (auto* s = engine.system<AudioSystem>()) return *s;
    return engine.addSystem<AudioSystem>(engine);
}

void AudioSystem::endFrame() {
    if (!deviceAttached_) mixer_.advance(engine_.time().unscaledDeltaTime);
}

}  // namespace rubble
