#pragma once
// Starts the advertising service once per process. For now it holds whether the service reported ready;
// the adverts come with their own work.
#include "engine/core/Component.h"

namespace rubble {

class Ads_init : public Component {
    RUBBLE_COMPONENT(Ads_init)
  public:
    static bool is_init;
};

}  // namespace rubble
