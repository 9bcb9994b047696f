#pragma once
// The detonate button's behaviour: sets off every remote bomb in play, one after another, then hides
// the button.
#include "engine/core/Component.h"

namespace rubble {

class detonateRemoteBomb : public Component {
    RUBBLE_COMPONENT(detonateRemoteBomb)
  public:
    // Click handler of the detonate button.
    void IgniteRemoteBombs();
    // Explodes the bombs found at its start 0.01 s apart, then deactivates the button.
    Routine IgniteTemporized();
};

}  // namespace rubble
