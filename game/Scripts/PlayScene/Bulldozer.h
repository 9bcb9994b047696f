#pragma once
// The drivable bulldozer of the play scene. For now only its flag, which the weapon reads: while the
// bulldozer is being driven, touches on the scene steer it and launch nothing.
#include "engine/core/Component.h"

namespace rubble {

class Bulldozer : public Component {
    RUBBLE_COMPONENT(Bulldozer)
  public:
    // True while the player drives the bulldozer; false when the process starts.
    static inline bool BulldozerOn = false;
};

}  // namespace rubble
