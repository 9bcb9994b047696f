#pragma once
// The extinguish button: puts out every fire in the level and removes the fire balls still in play.
// It hides itself when the scene starts; the weapon shows it whenever a fire ball is launched.
#include "engine/core/Component.h"

namespace rubble {

class Extinguish : public Component {
    RUBBLE_COMPONENT(Extinguish)
  public:
    // Click handler of the button.
    void ExtinctFires();

  protected:
    void Start() override;
};

}  // namespace rubble
