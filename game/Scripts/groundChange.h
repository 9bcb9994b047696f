#pragma once
// Dresses the ground in the player's chosen material: index 0 to 10 picks ground_1 to ground_11. Any
// other index leaves the ground as it is.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Material.h"

namespace rubble {

class groundChange : public Component {
    RUBBLE_COMPONENT(groundChange)
  public:
    ObjectRef groundObject;  // carries the ground's mesh renderer
    std::shared_ptr<Material> ground_1, ground_2, ground_3, ground_4, ground_5, ground_6, ground_7, ground_8,
        ground_9, ground_10, ground_11;

    // Applies SettingsPreferences::ground; called at start and by the settings menu after a change.
    void updateGround();

  protected:
    void Start() override { updateGround(); }
};

}  // namespace rubble
