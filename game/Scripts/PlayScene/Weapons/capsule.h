#pragma once
// A capsule projectile: knocks pieces over by its launch alone and leaves play 20 s after its launch.
#include "engine/core/Component.h"

namespace rubble {

class capsule : public Component {
    RUBBLE_COMPONENT(capsule)
  public:
    // Waits 20 s of game time, then deactivates the capsule.
    Routine CapsuleDeadLine();

  protected:
    void Start() override;
};

}  // namespace rubble
