#pragma once
// A value in a range, set by code or by dragging along the slider's rectangle.
#include "engine/core/UiEvent.h"
#include "engine/ui/Selectable.h"

namespace rubble {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    RUBBLE_COMPONENT(Slider)
  public:
    UiEvent<float> onValueChanged;  // raised with the new value, only when the value changed
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return value_; }
    // Clamps to the range (and rounds half to even for whole numbers); when the result differs from
    // the current value the slider takes it and raises onValueChanged, otherwise nothing happens.
    void setValue(float value);
    void setValueWithoutNotify(float value) { value_ = constrain(value); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or the rounding re-applies it to the value, raising the event on a change.
    void setMinValue(float min);
    void setMaxValue(float max);
    void setRange(float min, float max);
    void setWholeNumbers(bool whole);

    void pointerDown(Vec2 screenPoint) override { dragTo(screenPoint); }
    bool takesDrags() const override { return true; }
    void pointerDrag(Vec2 screenPoint) override { dragTo(screenPoint); }
    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Widgets; }

  private:
    float constrain(float value) const;
    void dragTo(Vec2 screenPoint);

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace rubble
