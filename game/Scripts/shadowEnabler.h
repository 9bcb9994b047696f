#pragma once
// On the scene's sun: soft shadows, or none when the player asked for reduced effects. Set once, when it
// starts.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Light.h"

namespace rubble {

class shadowEnabler : public Component {
    RUBBLE_COMPONENT(shadowEnabler)
  public:
    Ref<Light> lumiere;  // the light on this object, found at start

  protected:
    void Start() override;
};

}  // namespace rubble
