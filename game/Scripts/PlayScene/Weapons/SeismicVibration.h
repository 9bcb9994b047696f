#pragma once
// The earthquake: while its switch is on, jolts one scene object around its rest position every physics
// step by an amount the intensity slider scales, and keeps the rumble playing.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace rubble {

class SeismicVibration : public Component {
    RUBBLE_COMPONENT(SeismicVibration)
  public:
    // Largest offsets per unit of intensity: the ground heaves about twice as far as it sways.
    static constexpr float kHorizontalRange = 0.35f;
    static constexpr float kVerticalRange = 0.75f;

    ObjectRef objectToVibrate;
    Ref<Slider> IntensitySlider;
    Ref<Toggle> buttonDeclencher;    // on: shaking
    float vibrationIntensity = 1;    // the slider's value at the last shaking step
    Vec3 originalPosition{0, 0, 0};  // world rest position, taken at start

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace rubble
