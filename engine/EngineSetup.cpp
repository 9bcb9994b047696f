#include "engine/EngineSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"

namespace rubble {

void installStandardSystems(Engine& engine) {
    RenderSettings::of(engine);
    AudioSystem::of(engine);
}

}  // namespace rubble
