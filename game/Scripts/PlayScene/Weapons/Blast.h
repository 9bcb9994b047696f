#pragma once
// The push of an explosion: when its effect object is shown, every body within `radius` of it gets an
// impulse away from the centre, easing from full near it to nothing at the edge. What lies below the
// centre is thrown aside rather than down or straight up, so a bomb on a tower's top knocks the top off.
// Downwards the reach may go further (`reachBelow`): a bomb resting on a structure blows down into what
// carries it, so one on a slender spire's tip brings floors down, not just the tip.
#include "engine/core/Component.h"

namespace rubble {

class Blast : public Component {
    RUBBLE_COMPONENT(Blast)
  public:
    float radius = 5;         // units
    float strength = 15;      // impulse at the centre, newton seconds
    float upwardBias = 0.3f;  // share of straight-up push mixed into the direction, to lift debris
    float reachBelow =
        0;  // how far down the blast reaches, units; up to `radius` it reaches as far as across

    // Pushes the bodies around the blast's position now.
    void detonate();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void OnEnable() override;
};

}  // namespace rubble
