#pragma once
// Sets the scene's sky box to the player's chosen sky: 0 the normal sky, 1 to 9 the other nine. Any other
// index leaves the sky as it is.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace rubble {

class skyBoxChange : public Component {
    RUBBLE_COMPONENT(skyBoxChange)
  public:
    std::shared_ptr<Material> normalSky, sky1, sky2, sky3, sky4, sky5, sky6, sky7, sky8, sky9;

    // Applies SettingsPreferences::skyBox; called at start and by the settings menu after a change.
    void updateSky();

  protected:
    void Start() override { updateSky(); }
};

}  // namespace rubble
