#include "engine/EngineSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

void installStandardSystems(Engine& engine) {
    RenderSettings::of(engine);
    AudioSystem::of(engine);
    installUi(engine);
    installPhysics(engine);
}

}  // namespace rubble
