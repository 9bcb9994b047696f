#pragma once
// A shuriken: spins about its own negative x axis every frame while it flies and after it lands.
#include "engine/core/Component.h"

namespace rubble {

class Shuriken : public Component {
    RUBBLE_COMPONENT(Shuriken)
  public:
    // Spin rate; times 50 gives degrees per second of game time.
    float rotationSpeed = 10;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Update() override;
};

}  // namespace rubble
