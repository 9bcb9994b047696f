#pragma once
// The settings menu's interface switches: a large interface, the left hand and reduced motion. Each
// press stores its switch with the other settings and takes effect at once.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Toggle.h"

namespace rubble {

class InterfaceSettings : public Component {
    RUBBLE_COMPONENT(InterfaceSettings)
  public:
    Ref<Toggle> toggleLargeInterface, toggleLeftHanded, toggleReduceMotion;

    void changeLargeInterface();
    void changeLeftHanded();
    void changeReduceMotion();

  protected:
    void Start() override;
};

}  // namespace rubble
