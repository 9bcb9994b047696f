#pragma once
// The pivot platform: every frame eases one scene object towards the tilt chosen on two sliders, about
// the x axis and (with its sign reversed) the z axis.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"
#include "engine/ui/Slider.h"

namespace rubble {

class Pivot : public Component {
    RUBBLE_COMPONENT(Pivot)
  public:
    ObjectRef rotatingObject;
    Ref<Slider> rotationXSlider;  // degrees about x
    Ref<Slider> rotationZSlider;  // degrees about z, applied negated
    float rotationSpeed = 0.5f;   // share of the remaining tilt closed per second
    Quat desiredRotation{1, 0, 0, 0};

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Update() override;
};

}  // namespace rubble
