#include "game/scenes/editor/EditorWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace rubble::editor_widgets {

namespace {

using namespace widgets;

// A finger's height drawn a little lower: the touch areas grow to 48 dp about the centre, and rows stand
// far enough apart that they never meet.
constexpr float kRowHeight = 110;
constexpr float kCaptionWidth = 50;
constexpr float kStepWidth = kTouchSize;
constexpr float kFieldWidth = 170;
constexpr float kGap = 10;
constexpr float kLeft = 20;
constexpr float kRowWidth = 800;  // the page's width less its margins

Place rowPlace(float left, float top, float width) {
    return {{0, 1}, {0, 1}, {left, -top}, {width, kRowHeight}};
}

}  // namespace

Slider& sliderWithHandle(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                         float min, float max, bool wholeNumbers, const std::string& handleName) {
    Slider& s = slider(engine, parent, name, place, min, max, wholeNumbers, min);
    GameObject& area =
        uiObject(engine, s.gameObject(), "Handle Slide Area", {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    uiObject(engine, area, handleName, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}).addComponent<Image>();
    return s;
}

Image& handleOf(const Slider& slider) {
    return *slider.gameObject().findChild("Handle Slide Area")->children().front()->getComponent<Image>();
}

PoseRow poseRow(Engine& engine, GameObject& parent, float top, const std::string& caption,
                const std::string& sliderName, const std::string& fieldName, float min, float max,
                const std::string& minusName, const std::string& plusName) {
    PoseRow row;
    label(engine, parent, sliderName + "Label", rowPlace(kLeft, top, kCaptionWidth), caption, kFontSize,
          TextAlignment::MiddleCenter);
    float x = kLeft + kCaptionWidth + kGap;
    const float fieldLeft = kLeft + kRowWidth - kFieldWidth;
    const bool steps = !minusName.empty();
    if (steps) {
        row.minus = &captionButton(engine, parent, minusName, "-", rowPlace(x, top, kStepWidth));
        x += kStepWidth + kGap;
    }
    const float sliderEnd = steps ? fieldLeft - 2 * kGap - kStepWidth : fieldLeft - kGap;
    row.slider = &slider(engine, parent, sliderName, rowPlace(x, top, sliderEnd - x), min, max, false, 0);
    if (steps)
        row.plus = &captionButton(engine, parent, plusName, "+", rowPlace(sliderEnd + kGap, top, kStepWidth));
    row.field = &inputField(engine, parent, fieldName, rowPlace(fieldLeft, top, kFieldWidth), "number");
    row.field->setTextWithoutNotify("0");
    return row;
}

}  // namespace rubble::editor_widgets
