#pragma once
// Throws a weapon along the ray through the point the player touched. The weapon's launch gives it next to
// no push (a few millionths of an impulse, along that ray); when it starts with such a nudge, this turns
// the nudge into a throw at `speed`. A fire ball thrown so strikes the structure where the player taps,
// among its pieces, where fire that spreads upwards has pieces above it to climb.
#include "engine/core/Component.h"

namespace rubble {

class LaunchThrow : public Component {
    RUBBLE_COMPONENT(LaunchThrow)
  public:
    float speed = 60;  // units per second along the launch ray

    // Below this speed a body starting out was only nudged by its launch (units per second).
    static constexpr float kNudge = 0.01f;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
};

}  // namespace rubble
