// The change events of sliders, input fields and toggles: raised only on a change, at once and nested.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace rubble::test {
namespace {

// Setting a slider's value: the value it ends with and the events it raises.
struct SliderCase {
    const char* name;
    float min, max;
    // Rounds to whole numbers, with halves going to the even neighbour.
    bool whole;
    float start, set;
    float expected;
    // Empty when the value after clamping and rounding equals the one the slider already had.
    std::vector<float> events;
};

class SliderSetValue : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderSetValue, ClampsRoundsAndRaisesOnlyOnAChange) {
    const SliderCase& c = GetParam();
    UiFixture f;
    Slider& s = f.widget<Slider>("s", {500, 500}, {400, 40});
    s.setRange(c.min, c.max);
    s.setWholeNumbers(c.whole);
    // The start value is set silently and before the listener is added, so events holds only what
    // setValue raises.
    s.setValueWithoutNotify(c.start);
    std::vector<float> events;
    s.onValueChanged.addListener([&](float v) { events.push_back(v); });
    s.setValue(c.set);
    EXPECT_EQ(s.value(), c.expected);
    EXPECT_EQ(events, c.events);
}

// The two half cases show rounding to even: 2.5 goes down to 2, 3.5 goes up to 4. In
// ClampedOntoCurrent 80 becomes 35, which the slider already has, so no event follows. The last
// argument turns each case's name into a part of the test name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SliderSetValue,
                         ::testing::Values(SliderCase{"InRange", -35, 35, false, 2, 3.4f, 3.4f, {3.4f}},
                                           SliderCase{"SameValue", -35, 35, false, 2, 2, 2, {}},
                                           SliderCase{"AboveMaxClamps", -35, 35, false, 2, 50, 35, {35}},
                                           SliderCase{"BelowMinClamps", -35, 35, false, 2, -99, -35, {-35}},
                                           SliderCase{"ClampedOntoCurrent", -35, 35, false, 35, 80, 35, {}},
                                           SliderCase{"WholeHalfDown", 0, 100, true, 0, 2.5f, 2, {2}},
                                           SliderCase{"WholeHalfUp", 0, 100, true, 0, 3.5f, 4, {4}},
                                           SliderCase{"WholeRoundsOntoCurrent", 0, 100, true, 3, 3.2f, 3, {}},
                                           SliderCase{
                                               "WholeClampsThenRounds", 0, 10, true, 0, 12.7f, 10, {10}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Slider, NormalisedValueMapsOntoTheRangeAndARangeChangeReclampsWithAnEvent) {
    UiFixture f;
    Slider& s = f.widget<Slider>("s", {500, 500}, {400, 40});
    s.setRange(-180, 180);
    // Three quarters of the way through a range 360 wide: -180 + 0.75 * 360 = 90.
    s.setNormalizedValue(0.75f);
    EXPECT_FLOAT_EQ(s.value(), 90);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.75f);
    std::vector<float> events;
    s.onValueChanged.addListener([&](float v) { events.push_back(v); });
    // 90 lies above the new maximum, so the value drops to 45 and that raises the one event
    // expected.
    s.setMaxValue(45);
    EXPECT_EQ(s.value(), 45);
    s.setMinValue(-45);  // the value is inside the new range: nothing changes
    EXPECT_EQ(events, (std::vector<float>{45}));
}

TEST(InputField, SetTextRaisesOnlyWhenTheTextDiffers) {
    UiFixture f;
    InputField& field = f.widget<InputField>("field", {500, 500}, {300, 60});
    std::vector<std::string> events;
    field.onValueChanged.addListener([&](const std::string& t) { events.push_back(t); });
    // Five calls, three events: the second "3" and the second "" equal the text already there.
    for (const char* text : {"3", "3", "3.5", "", ""}) field.setText(text);
    EXPECT_EQ(events, (std::vector<std::string>{"3", "3.5", ""}));
}

TEST(Toggle, RaisesOnlyOnAChangeAndAClickFlipsIt) {
    UiFixture f;
    Toggle& t = f.widget<Toggle>("t", {500, 500}, {60, 60});
    std::vector<bool> events;
    t.onValueChanged.addListener([&](bool on) { events.push_back(on); });
    t.setIsOn(true);  // already on
    // The click turns the toggle off and raises false. The setIsOn(false) after it changes
    // nothing, and the tap turns the toggle on again and raises true.
    EXPECT_TRUE(t.click());
    t.setIsOn(false);
    f.tap({500, 500});
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    EXPECT_TRUE(t.isOn());
}

// A slider paired with a field, as a position control is: the slider writes its value rounded to a whole
// number into the field, the field writes the number it holds back into the slider.
struct PairedControl {
    // Both widgets are made by the fixture, which must outlive this object. The handlers capture
    // this, so the object must also stay where it was built and not be copied.
    Slider* slider;
    InputField* field;
    std::vector<std::string> journal;  // handler entries and exits, to show nesting
    int depth = 0;

    explicit PairedControl(UiFixture& f) {
        slider = &f.widget<Slider>("slider", {500, 500}, {400, 40});
        field = &f.widget<InputField>("field", {500, 600}, {200, 60});
        slider->setRange(-35, 35);
        // Slider and field start in agreement at 2 before any handler is attached, so the journal
        // begins empty.
        slider->setValueWithoutNotify(2);
        field->setTextWithoutNotify("2");
        slider->onValueChanged.addListener([this](float v) {
            enter("slider " + number(v));
            // setText raises the field's event before it returns, so the field's handler runs
            // inside this one and its entry is indented one level deeper.
            field->setText(number(roundHalfToEven(v)));
            leave();
        });
        field->onValueChanged.addListener([this](const std::string& text) {
            enter("field " + text);
            char* end = nullptr;
            const float v = std::strtof(text.c_str(), &end);
            // Only text that is a number to its end reaches the slider: strtof leaves end at the
            // start for "abc" and at the x for "12x", and both are ignored.
            if (end != text.c_str() && *end == '\0') slider->setValue(v);
            leave();
        });
    }
    static std::string number(float v) {
        char buf[32];
        // %g drops trailing zeros, so 3 becomes "3" and 3.4f becomes "3.4". Whole numbers in the
        // slider's range thus always give the same text, on which the end of the chain depends.
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    void enter(const std::string& what) {
        journal.push_back(std::string(std::size_t(depth) * 2, ' ') + what);
        ++depth;
        // A bound on the nesting, so that an endless chain is reported as a failure. ASSERT_LT
        // needs a function that returns void.
        ASSERT_LT(depth, 20) << "the chain of events does not end";
    }
    void leave() { --depth; }
};

TEST(ControlChain, ADraggedSliderIsSnappedThroughItsFieldAndTheChainEnds) {
    UiFixture f;
    PairedControl c(f);
    // 3.4 is written to the field as "3", which differs from "2", so the field sets the slider to
    // 3. That writes "3" again, the field sees no change and the chain ends.
    c.slider->setValue(3.4f);
    EXPECT_EQ(c.journal, (std::vector<std::string>{"slider 3.4", "  field 3", "    slider 3"}));
    EXPECT_EQ(c.slider->value(), 3);
    EXPECT_EQ(c.field->text(), "3");
    EXPECT_EQ(c.depth, 0);
}

TEST(ControlChain, WhenTheFieldAlreadyShowsTheRoundedTextTheSliderStaysWhereItWasSet) {
    UiFixture f;
    PairedControl c(f);
    // 2.2 rounds to "2", which the field already shows. No field event is raised, so nothing sets
    // the slider back to 2.
    c.slider->setValue(2.2f);
    EXPECT_EQ(c.journal, (std::vector<std::string>{"slider 2.2"}));
    EXPECT_FLOAT_EQ(c.slider->value(), 2.2f);
}

TEST(ControlChain, ATypedValueOutOfRangeIsClampedAndWrittenBackIntoTheField) {
    UiFixture f;
    PairedControl c(f);
    // The slider clamps 50 to 35, and its handler replaces the typed text with "35". That sets the
    // slider to the 35 it already has, which raises nothing more.
    c.field->setText("50");
    EXPECT_EQ(c.journal, (std::vector<std::string>{"field 50", "  slider 35", "    field 35"}));
    EXPECT_EQ(c.slider->value(), 35);
    EXPECT_EQ(c.field->text(), "35");
}

TEST(ControlChain, TextThatIsNoNumberChangesNothingButTheField) {
    UiFixture f;
    PairedControl c(f);
    c.field->setText("abc");
    EXPECT_EQ(c.journal, (std::vector<std::string>{"field abc"}));
    EXPECT_EQ(c.slider->value(), 2);
    EXPECT_EQ(c.field->text(), "abc");
}

}  // namespace
}  // namespace rubble::test
