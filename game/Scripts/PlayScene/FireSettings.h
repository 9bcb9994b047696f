#pragma once
// The tuning values of the fire, process-wide, and the panel component that resets them once per play
// scene and lets the player change four of them with sliders.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace rubble {

class FireSettings : public Component {
    RUBBLE_COMPONENT(FireSettings)
  public:
    // 0 and false until the panel first wakes in a play scene; then the defaults below.
    static float burnStep;           // seconds per burn step (default 4)
    static float damageFactor;       // scale factor of each shrink (default 0.986)
    static float spreadProbability;  // a spread attempt lights a neighbour when a draw is not below it
    static float numberOfStep;       // burn steps until the flame is hidden (default 7)
    static bool allowBottom;         // fire also spreads to lower pieces

    Ref<Slider> burnStepSlider;
    Ref<Slider> damageFactorSlider;
    Ref<Slider> spreadProbabilitySlider;
    Ref<Slider> allowBottomSlider;  // 1 = only up, 0 = up and down
    Ref<Text> allowBottomText;

    // Puts the current statics on the three value sliders; their handlers store the clamped values back.
    void InitializeSliderValues();

    void OnBurnStepSliderChanged(float value);
    void OnDamageFactorSliderChanged(float value);
    void OnSpreadProbabilitySliderChanged(float value);
    void OnAllowBottomSliderChanged(float value);

  protected:
    // Runs when the panel is first activated, once per play scene.
    void Awake() override;
};

}  // namespace rubble
