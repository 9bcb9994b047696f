#pragma once
// Starts the advertising service once per process, keeping the screen awake while the game runs.
#include "engine/core/Component.h"

namespace rubble {

class Ads_init : public Component {
    RUBBLE_COMPONENT(Ads_init)
  public:
    // The service reported that its start-up finished; scenes ask for interstitial adverts from then on.
    static bool is_init;

  protected:
    void Start() override;
};

}  // namespace rubble
