#pragma once
// A rocket: explodes by itself shortly after it touches anything.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class rocket : public Component {
    RUBBLE_COMPONENT(rocket)
  public:
    ObjectRef explosion;  // flash, particles and blast (a child effect)

    // One explosion sequence, started by every contact: 0.05 s, sound and effect for 0.125 s, then the
    // rocket leaves play (which ends the sequences still waiting).
    Routine Explode();

  protected:
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
