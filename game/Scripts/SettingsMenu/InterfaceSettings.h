#pragma once
// The settings menu's interface switches: a large interface, the left hand, reduced motion and the wreck
// counter on the play screen. Each
// press stores its switch with the other settings and takes effect at once.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Toggle.h"

namespace rubble {

class InterfaceSettings : public Component {
    RUBBLE_COMPONENT(InterfaceSettings)
  public:
    Ref<Toggle> toggleLargeInterface, toggleLeftHanded, toggleReduceMotion, toggleWreckCounter;

    void changeLargeInterface();
    void changeLeftHanded();
    void changeReduceMotion();
    void changeWreckCounter();

  protected:
    void Start() override;
};

}  // namespace rubble
