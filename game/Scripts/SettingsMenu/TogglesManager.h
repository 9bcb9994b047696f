#pragma once
// The settings menu: shows the player's settings on three toggles and two sliders and stores every change
// at once, both in the process-wide copy and in the preference store. A new sky or ground shows at once.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace rubble {

class TogglesManager : public Component {
    RUBBLE_COMPONENT(TogglesManager)
  public:
    Ref<Toggle> toggleFPS, toggleSounds, toggleReducedParticles;
    Ref<Slider> skyBoxSlider, groundSlider;  // 0 to 9, 0 to 10
    ObjectRef skyBoxChanger, groundChanger;  // carry skyBoxChange and groundChange

    // Value-changed handlers of the widgets; the toggles' state is read from the toggles.
    void changeFps();
    void changeSounds();  // switching sounds on plays "Menu"
    void changeReducedParticles();
    void skyBoxUpdate(float sky);  // the nearest whole number, halves to even
    void groundUpdate(float groundvalue);

  protected:
    void Start() override;
};

}  // namespace rubble
