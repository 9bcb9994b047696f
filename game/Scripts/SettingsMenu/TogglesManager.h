#pragma once
// The settings menu: shows the player's settings on three toggles and five sliders and stores every change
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
    Ref<Slider> masterVolumeSlider, effectsVolumeSlider, musicVolumeSlider;  // 0 to 100 percent

    // Value-changed handlers of the widgets; the toggles' state is read from the toggles.
    void changeFps();
    void changeSounds();  // switching sounds on plays "Menu"
    void changeReducedParticles();
    void skyBoxUpdate(float sky);  // the nearest whole number, halves to even
    void groundUpdate(float groundvalue);
    // The volumes (SoundVolumes), stored at once; heard from the next frame on.
    void masterVolumeUpdate(float percent);
    void effectsVolumeUpdate(float percent);
    void musicVolumeUpdate(float percent);

  protected:
    void Start() override;
};

}  // namespace rubble
