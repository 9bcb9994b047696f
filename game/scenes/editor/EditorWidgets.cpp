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
constexpr float kFieldWidth = 160;
constexpr float kGap = 10;
constexpr float kEdge = 20;  // from the page's sides

// The place hangs from the parent's top left corner, where up is positive, so a distance below the
// edge is negated.
Place rowPlace(float left, float top, float width) {
    return {{0, 1}, {0, 1}, {left, -top}, {width, kRowHeight}};
}

Place fromRight(float right, float top, float width) {
    return {{1, 1}, {1, 1}, {-right, -top}, {width, kRowHeight}};
}

}  // namespace

Slider& sliderWithHandle(Engine& engine, GameObject& parent, const std::string& name, const Place& place,
                         float min, float max, bool wholeNumbers, const std::string& handleName) {
    // The slider starts at its minimum.
    Slider& s = slider(engine, parent, name, place, min, max, wholeNumbers, min);
    GameObject& area =
        uiObject(engine, s.gameObject(), "Handle Slide Area", {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    uiObject(engine, area, handleName, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}).addComponent<Image>();
    return s;
}

void stretchAcross(Component& widget, float left, float right) {
    RectTransform& rt = *widget.gameObject().getComponent<RectTransform>();
    const float height = rt.sizeDelta.y;
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0, 1};
    rt.sizeDelta = {-(left + right), height};
    rt.anchoredPosition.x = left;
}

// For sliders from sliderWithHandle only: the path is followed without null checks, and the
// picture must stay the first child of the slide area.
Image& handleOf(const Slider& slider) {
    return *slider.gameObject().findChild("Handle Slide Area")->children().front()->getComponent<Image>();
}

PoseRow poseRow(Engine& engine, GameObject& parent, float top, const std::string& caption,
                const std::string& sliderName, const std::string& fieldName, float min, float max,
                const std::string& minusName, const std::string& plusName) {
    PoseRow row;
    label(engine, parent, sliderName + "Label", rowPlace(kEdge, top, kCaptionWidth), caption, kFontSize,
          TextAlignment::MiddleCenter);
    // The caption and "-" from the left, the field and "+" from the right, the slider between them.
    float left = kEdge + kCaptionWidth + kGap, right = kEdge + kFieldWidth + kGap;
    const bool steps = !minusName.empty();
    if (steps) {
        row.minus = &captionButton(engine, parent, minusName, "-", rowPlace(left, top, kStepWidth));
        row.plus = &captionButton(engine, parent, plusName, "+", fromRight(right, top, kStepWidth));
        left += kStepWidth + kGap;
        right += kStepWidth + kGap;
    }
    // Drawn lower than the row, so that its knob leaves the track room to travel; its touch area still
    // takes a finger.
    constexpr float kSliderHeight = 76;
    row.slider =
        &slider(engine, parent, sliderName,
                {{0, 1}, {0, 1}, {left, -top - (kRowHeight - kSliderHeight) / 2}, {0, kSliderHeight}}, min,
                max, false, 0);
    stretchAcross(*row.slider, left, right);
    row.field = &inputField(engine, parent, fieldName, fromRight(kEdge, top, kFieldWidth), "number");
    row.field->setTextWithoutNotify("0");
    return row;
}

}  // namespace rubble::editor_widgets
