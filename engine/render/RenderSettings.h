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
    // The fog takes the sky box's horizon colour, and the sky shows that colour below the horizon too:
    // distant land fades into the sky, whichever sky is shown, and the two meet at the horizon.
    bool fogIntoHorizon = false;

    // A short shake of the drawn view (an explosion nearby), `strength` degrees at first, fading out over
    // `seconds` of game time from `now`. Only the picture shakes: the camera's pose in the scene stays.
    // A weaker shake does not cut a stronger one short.
    void shakeView(float strength, float seconds, double now);
    // The turn of the drawn view at game time `now`, degrees about the view's own x and y axes.
    Vec2 viewShake(double now) const;

    void beforeSceneUnload() override;

  private:
    float shakeStrength_ = 0;
    float shakeSeconds_ = 0;
    double shakeStart_ = 0;
};

}  // namespace rubble
