#pragma once
// Colours a slider's fill by where the knob stands: green up to 0.36 of the range, orange up to 0.7, red
// beyond.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace rubble {

class SliderColorChanger : public Component {
    RUBBLE_COMPONENT(SliderColorChanger)
  public:
    Ref<Slider> slider;    // empty: the slider on this object
    Ref<Image> lineImage;  // empty: the image at "Fill Area/Fill" under this object
    std::string greenColorHex = "#66fab5";
    std::string orangeColorHex = "#faba66";
    std::string redColorHex = "#fa667f";
    Color greenColor{0, 0, 0, 1};
    Color orangeColor{0, 0, 0, 1};
    Color redColor{0, 0, 0, 1};

    // Bound to the slider's value change; the value is read from the slider.
    void OnSliderValueChanged(float value);

    // "#rrggbb" as a colour of alpha 1; a text that is not one gives opaque white.
    static Color parseHex(const std::string& hex);
    // The colour for a position along the range (0 at the minimum, 1 at the maximum).
    Color colorFor(float normalized) const;

  protected:
    void Start() override;

  private:
    void colorLine();
};

}  // namespace rubble
