#pragma once
// The drivable bulldozer of the play scene.
#include "engine/core/Component.h"

namespace rubble {

class Bulldozer : public Component {
    RUBBLE_COMPONENT(Bulldozer)
  public:
    // True while the player drives the bulldozer; false when the process starts. While it is true,
    // touches on the scene launch nothing.
    static inline bool BulldozerOn = false;
};

}  // namespace rubble
