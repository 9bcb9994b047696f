#include "engine/render/RenderSettings.h"

namespace rubble {

RenderSettings& RenderSettings::of(Engine& engine) {
    if (auto* s = engine.system<RenderSettings>()) return *s;
    return engine.addSystem<RenderSettings>();
}

void RenderSettings::beforeSceneUnload() {
    // Each scene sets its own sky.
    *this = RenderSettings();
}

}  // namespace rubble
