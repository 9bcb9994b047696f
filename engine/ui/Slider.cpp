/*
 * Turns pointer positions and numbers set by code into a value that fits the range. Changes made
 * here go through setValue, which constrains, compares and raises the event only on a difference;
 * a drag first becomes a fraction of the rectangle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace rubble {

float Slider::constrain(float value) const {
    // The bounds are put in order first, because std::clamp is undefined when the low bound
    // exceeds the high one.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = roundHalfToEven(v);
    return v;
}

void Slider::setValue(float value) {
    const float v = constrain(value);
    if (v == value_) return;
    // Stored before the event, so a listener that reads value() sees the new one.
    value_ = v;
    onValueChanged.invoke(v);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // Also works for a reversed range: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float fraction) {
    setValue(min_ + (max_ - min_) * clamp01(fraction));
}

void Slider::setMinValue(float min) {
    setRange(min, max_);
}
void Slider::setMaxValue(float max) {
    setRange(min_, max);
}
void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    setValue(value_);
}
void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

void Slider::dragTo(Vec2 p) {
    if (!interactable()) return;
    const Rect r = screenRect();
    if (r.empty()) return;
    float f = 0;
    switch (direction) {
        case SliderDirection::LeftToRight:
            f = (p.x - r.min.x) / r.width();
            break;
        case SliderDirection::RightToLeft:
            f = (r.max.x - p.x) / r.width();
            break;
        case SliderDirection::BottomToTop:
            f = (p.y - r.min.y) / r.height();
            break;
        case SliderDirection::TopToBottom:
            f = (r.max.y - p.y) / r.height();
            break;
    }
    // A finger beyond either end gives a fraction outside 0 to 1, which is clamped there, so the
    // slider stays at its end.
    setNormalizedValue(f);
}

void Slider::dumpFields(nlohmann::json& out) const {
    out = {{"type", "Slider"}, {"value", value_}, {"min", min_}, {"max", max_}};
}

}  // namespace rubble
