#pragma once
// Builders for the editor's controls that the widget kit lacks: a slider with a handle picture,
// and a pose row (slider, text box and, for positions, step buttons) across one of the editor's pages.
// Positions and sizes are reference pixels (origin bottom left), as in the kit.
#include <string>

#include "game/scenes/widgets/Widgets.h"

namespace rubble {

class Button;
class Component;
class Image;
class InputField;
class Slider;

namespace editor_widgets {

using widgets::Place;

// A slider whose knob is drawn in the colour of the picture `handleName` under "Handle Slide Area".
Slider& sliderWithHandle(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                         float min, float max, bool wholeNumbers, const std::string& handleName);
Image& handleOf(const Slider& slider);

// Keeps the widget's height and top, and spans it across its parent between `left` and `right` from the
// parent's sides, whatever the parent's width (a page is wider in portrait than in landscape).
void stretchAcross(Component& widget, float left, float right);

// One pose row at `top` reference pixels below the parent's top edge: a caption, the slider and its
// field, and when `minusName` is given the step buttons "-" and "+" on both sides of the slider.
struct PoseRow {
    Slider* slider = nullptr;
    InputField* field = nullptr;
    Button* minus = nullptr;
    Button* plus = nullptr;
};
PoseRow poseRow(Engine& engine, GameObject& parent, float top, const std::string& caption,
                const std::string& sliderName, const std::string& fieldName, float min, float max,
                const std::string& minusName = "", const std::string& plusName = "");

}  // namespace editor_widgets

}  // namespace rubble
