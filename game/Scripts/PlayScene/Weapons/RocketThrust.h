#pragma once
// The rocket's motor: pushes the body along its nose every physics step up to a cruising speed. The
// rocket's body has no gravity, so it flies straight along its nose.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace rubble {

class RocketThrust : public Component {
    RUBBLE_COMPONENT(RocketThrust)
  public:
    Vec3 noseAxis{0, 0, 1};    // the nose in the rocket's own frame
    float acceleration = 400;  // units per second squared while below cruising speed
    float cruiseSpeed = 45;    // units per second along the nose

    // The nose in world space.
    Vec3 noseDirection() const;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    // Turns the nose onto the direction the launch pushed the rocket (the ray through the touched point),
    // which the launch orientation alone does not give once the camera is tilted.
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace rubble
