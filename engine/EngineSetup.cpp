/*
 * Registers the standard systems on the caller's engine, UI and physics through install functions
 * of their own, the rest directly; moving a call changes when its system steps within a frame.
 */
#include "engine/EngineSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/PhotoCapture.h"
#include "engine/ui/PictureStore.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

// The order is the frame order of their steps.
void installStandardSystems(Engine& engine) {
    engine.addSystem<RenderSettings>();
    engine.addSystem<AudioSystem>(engine);
    installUi(engine);
    engine.addSystem<PictureStore>();
    installPhysics(engine);
    engine.addSystem<PhotoCapture>();
}

}  // namespace rubble
