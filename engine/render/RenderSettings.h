#pragma once
// Scene-wide look: the sky box material, ambient light and fog. One per engine, as a system.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace rubble {

class RenderSettings : public EngineSystem {
  public:
    static RenderSettings& of(Engine& engine);

    // A "Skybox" material: colours "_SkyTop", "_SkyHorizon", "_Ground", "_Sun" and the main colour as tint.
    std::shared_ptr<Material> skybox;
    Color ambient{0.45f, 0.47f, 0.52f, 1};
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogDensity = 0.0f;

    void beforeSceneUnload() override;
};

}  // namespace rubble
