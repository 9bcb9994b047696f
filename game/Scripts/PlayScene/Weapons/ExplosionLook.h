#pragma once
// What an explosion shows when its effect object is shown: it leaves the fireball, smoke and dust in the
// world (they outlive the bomb or rocket, which goes at once) and shakes the drawn view, the more the
// nearer the camera is.
#include "engine/core/Component.h"

namespace rubble {

class ExplosionLook : public Component {
    RUBBLE_COMPONENT(ExplosionLook)
  public:
    float size = 5;  // the blast's radius: the effect's scale

    static constexpr float kShakeSeconds = 0.45f;

    // Degrees of shake for an explosion of `size` seen from `distance`.
    static float shakeAt(float size, float distance);

  protected:
    void OnEnable() override;
};

}  // namespace rubble
