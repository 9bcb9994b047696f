// Presses routed to the widget under the pointer: buttons, the pointer-over-UI test, joysticks, sliders,
// input focus and typing, and draw order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace rubble::test {
namespace {

// A panel holding a button (400,400 200x100) with a smaller label on it, a free-standing image, and open
// scene around them.
struct ButtonScene {
    UiFixture f;
    // A bare box with no widget on it, so although it covers the whole canvas it neither takes the
    // pointer nor appears among the painted widgets. Hiding or scaling it acts on everything below
    // it.
    GameObject* panel;
    Button* button;
    Text* label;
    Image* picture;
    int clicks = 0;

    ButtonScene() {
        panel = &f.box("panel", {960, 540}, {1920, 1080});
        button = &f.widget<Button>("button", {400, 400}, {200, 100}, nullptr);
        // The panel fills the canvas, so the button's placement from the bottom left corner gives
        // the same screen rectangle under either parent: x 300 to 500, y 350 to 450.
        button->gameObject().setParent(panel, false);
        label = &f.widget<Text>("label", {0, 0}, {100, 40}, &button->gameObject());
        // Placed again from the button's middle: the position given above would centre the label
        // on the button's bottom left corner. It now covers x 350 to 450, y 380 to 420.
        label->gameObject().getComponent<RectTransform>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                                 {100, 40});
        picture = &f.widget<Image>("picture", {1400, 400}, {200, 200}, panel);
        // The listener keeps a pointer to this scene, so a scene has to stay where it was built;
        // the tests declare it as a local and never copy it.
        button->onClick.addListener([this] { ++clicks; });
    }
};

// The edge point (320, 370) is inside the button but left of and below its label, so it hits the
// button directly, while (400, 400) hits the label first. The scene point has only the bare panel
// under it.
constexpr Vec2 kOnLabel{400, 400}, kOnButtonEdge{320, 370}, kOnScene{960, 900}, kOnPicture{1400, 400};

// States of the button, with whether a tap, a mouse click and a click from code press it.
struct ButtonState {
    const char* name;
    // Applied to a freshly built scene before any input is sent.
    std::function<void(ButtonScene&)> setup;
    bool pressed;
};

const std::vector<ButtonState> kButtonStates = {
    {"Plain", [](ButtonScene&) {}, true},
    {"NotInteractable", [](ButtonScene& s) { s.button->setInteractable(false); }, false},
    {"Inactive", [](ButtonScene& s) { s.button->gameObject().setActive(false); }, false},
    {"PanelInactive", [](ButtonScene& s) { s.panel->setActive(false); }, false},
    {"ZeroScale",
     [](ButtonScene& s) {
         s.button->transform().setLocalScale({0, 0, 0});
     },
     false},
    {"PanelZeroScale",
     [](ButtonScene& s) {
         // Depth stays 1 here: zero width and height are enough to make everything under the panel
         // unpressable.
         s.panel->transform().setLocalScale({0, 0, 1});
     },
     false},
    {"Disabled", [](ButtonScene& s) { s.button->setEnabled(false); }, false},
};

TEST(Button, ClicksOncePerPressOnlyWhenShownAndInteractable) {
    for (const ButtonState& state : kButtonStates) {
        SCOPED_TRACE(state.name);
        // Expected counts are multiples of this, so a pressable state counts 1, 2, 3, 4 over the
        // four presses and the others stay at 0.
        const int once = state.pressed ? 1 : 0;
        ButtonScene s;
        state.setup(s);
        s.f.tap(kOnLabel);  // through the label on top of it
        EXPECT_EQ(s.clicks, once);
        s.f.tap(kOnButtonEdge);
        EXPECT_EQ(s.clicks, 2 * once);
        s.f.click(kOnButtonEdge, kOnButtonEdge);
        EXPECT_EQ(s.clicks, 3 * once);
        // A click from code obeys the same conditions as a pointer, and its result tells whether
        // it went through.
        EXPECT_EQ(s.button->click(), state.pressed);
        EXPECT_EQ(s.clicks, 4 * once);
        s.f.frame(3);  // a held or repeated frame adds no click
        EXPECT_EQ(s.clicks, 4 * once);
    }
}

// The press belongs to the button, not to the exact widget hit: going from the label to the
// button's bare edge still clicks, while ending on the picture or the open scene does not.
TEST(Button, APressMustBeginAndEndOnIt) {
    // Where the finger goes down and comes up, and whether that clicks.
    struct Case {
        const char* name;
        Vec2 down, up;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"BeginsOnTheScene", kOnScene, kOnLabel, 0},
        {"EndsOnTheScene", kOnLabel, kOnScene, 0},
        {"EndsOnAnotherWidget", kOnLabel, kOnPicture, 0},
        {"MovesOnTheButton", kOnLabel, kOnButtonEdge, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene s;
        // Each route is tried by finger and then by mouse in the same scene, hence twice the
        // clicks. It also shows that a failed finger press leaves nothing behind that spoils the
        // next one.
        s.f.tap(c.down, c.up);
        s.f.click(c.down, c.up);
        EXPECT_EQ(s.clicks, 2 * c.clicks);
    }
}

TEST(Button, ALaterSiblingLiesOnTopAndTakesThePress) {
    ButtonScene s;
    int coverClicks = 0;
    // Created after the button under the same panel, so it lies above the button and also above
    // the button's label. It covers 370 to 430 both ways, which includes the label point.
    Button& cover = s.f.widget<Button>("cover", {400, 400}, {60, 60}, s.panel);
    cover.onClick.addListener([&] { ++coverClicks; });
    s.f.tap(kOnLabel);
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(s.clicks, 0);
    cover.raycastTarget = false;  // a widget that lets the pointer through
    s.f.tap(kOnLabel);
    EXPECT_EQ(s.clicks, 1);
}

// The question is wider than whether a press would do something: a label, a picture and a button
// that is not interactable all count as UI. The open scene does not, even though the panel's
// rectangle spans it.
TEST(UiSystem, PointerOverUiIsTrueOnlyOverShownWidgetsThatTakeThePointer) {
    struct Case {
        const char* name;
        std::function<void(ButtonScene&)> setup;
        Vec2 at;
        bool over;
    };
    const std::vector<Case> cases = {
        {"Button", [](ButtonScene&) {}, kOnButtonEdge, true},
        {"Label", [](ButtonScene&) {}, kOnLabel, true},
        {"Picture", [](ButtonScene&) {}, kOnPicture, true},
        {"Scene", [](ButtonScene&) {}, kOnScene, false},
        {"NotInteractableStillBlocks", [](ButtonScene& s) { s.button->setInteractable(false); },
         kOnButtonEdge, true},
        {"InactivePanel", [](ButtonScene& s) { s.panel->setActive(false); }, kOnButtonEdge, false},
        {"ZeroScale",
         [](ButtonScene& s) {
             // The point is the label's, which shows that a child collapses along with its
             // zero-scaled parent.
             s.button->transform().setLocalScale({0, 0, 0});
         },
         kOnLabel, false},
        {"NoRaycastTarget", [](ButtonScene& s) { s.picture->raycastTarget = false; }, kOnPicture, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene s;
        c.setup(s);
        // Asked with an explicit point and with no frame run after the setup, so the answer has to
        // come from the current state of the objects.
        EXPECT_EQ(s.f.ui->isPointerOverUi(c.at), c.over);
    }
}

TEST(UiSystem, PointerOverUiWithoutAPointFollowsTheFirstFinger) {
    ButtonScene s;
    // The mouse rests on the open scene for the whole test, so a true answer further down can only
    // come from a finger.
    s.f.input->mouseMove(kOnScene.x, kOnScene.y);
    s.f.frame();
    EXPECT_FALSE(s.f.ui->isPointerOverUi());
    // Finger 4 goes down before finger 5 and decides the answer. The ids start above 0, so the
    // first finger cannot simply be taken to be number 0.
    s.f.input->fingerDown(4, kOnButtonEdge.x, kOnButtonEdge.y);
    s.f.input->fingerDown(5, kOnScene.x, kOnScene.y);
    s.f.frame();
    EXPECT_TRUE(s.f.ui->isPointerOverUi());
    s.f.input->fingerMove(4, kOnScene.x, kOnScene.y);
    s.f.frame();
    EXPECT_FALSE(s.f.ui->isPointerOverUi());
}

TEST(Joystick, FollowsTheFingerThatBeganOnItInsideTheUnitCircleAndCentresOnRelease) {
    UiFixture f;
    Joystick& stick = f.widget<Joystick>("JoystickMove", {300, 300}, {200, 200});
    // Finger positions in turn and the axes they give.
    struct Step {
        Vec2 at;
        Vec2 axes;
    };
    // The stick is 200 wide, so an axis is the distance from the centre (300, 300) divided by 100:
    // (350, 250) gives (0.5, -0.5). Longer vectors are cut to length 1: (500, 500) gives (2, 2),
    // which becomes (0.707, 0.707). The finger keeps control outside the widget's rectangle.
    const std::vector<Step> steps = {
        {{300, 300}, {0, 0}},
        {{400, 300}, {1, 0}},
        {{350, 250}, {0.5f, -0.5f}},
        {{600, 300}, {1, 0}},
        {{500, 500}, {0.70710678f, 0.70710678f}},
        {{200, 300}, {-1, 0}},
    };
    f.input->fingerDown(2, steps[0].at.x, steps[0].at.y);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Step 0 is the press itself; the later steps move the same finger.
        if (i > 0) f.input->fingerMove(2, steps[i].at.x, steps[i].at.y);
        f.frame();
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_NEAR(stick.horizontal(), steps[i].axes.x, 1e-5);
        EXPECT_NEAR(stick.vertical(), steps[i].axes.y, 1e-5);
    }
    f.input->fingerUp(2);
    f.frame();
    EXPECT_EQ(stick.direction(), Vec2(0, 0));

    // A finger that began elsewhere slides over it without moving the stick.
    f.input->fingerDown(3, 900, 300);
    f.frame();
    // This point is inside the stick and would give 0.9 on the horizontal axis if the finger had
    // begun there.
    f.input->fingerMove(3, 390, 300);
    f.frame();
    EXPECT_EQ(stick.direction(), Vec2(0, 0));
}

TEST(Joystick, HoldKeepsThePositionUntilReleased) {
    UiFixture f;
    Joystick& stick = f.widget<Joystick>("fixedJoystick", {300, 300}, {200, 200});
    // No finger is involved, so the frames that follow must not centre the stick as a release
    // would.
    stick.hold(0, 1);
    f.frame(5);
    EXPECT_EQ(stick.direction(), Vec2(0, 1));
    // (3, -3) becomes (1, -1) and then about (0.707, -0.707), so the length is 1 and the two axes
    // are opposite.
    stick.hold(3, -3);  // out of range: clamped, then kept inside the circle
    EXPECT_NEAR(glm::length(stick.direction()), 1.0f, 1e-6);
    EXPECT_NEAR(stick.horizontal(), -stick.vertical(), 1e-6);
    stick.hold(0, 0);
    EXPECT_EQ(stick.direction(), Vec2(0, 0));
}

TEST(Joystick, TwoFingersWorkAJoystickAndAButtonAtOnce) {
    ButtonScene s;
    Joystick& stick = s.f.widget<Joystick>("stick", {1600, 800}, {200, 200});
    s.f.input->fingerDown(0, 1600, 800);
    s.f.frame();
    s.f.input->fingerMove(0, 1700, 800);
    s.f.input->fingerDown(1, kOnLabel.x, kOnLabel.y);
    s.f.frame();
    // Lifting the second finger completes the button's click but must not release the stick, which
    // finger 0 still holds at its right edge.
    s.f.input->fingerUp(1);
    s.f.frame();
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(stick.direction(), Vec2(1, 0));
}

TEST(Slider, DraggingAlongItSetsTheValueUnderThePointer) {
    UiFixture f;
    Slider& s = f.widget<Slider>("massSlider", {960, 500}, {400, 40});  // x from 760 to 1160
    // 400 pixels for 10 units makes 40 pixels a unit: 770 gives 0.25 and 960 gives 5.
    s.setRange(0, 10);
    s.setWholeNumbers(true);
    std::vector<float> events;
    s.onValueChanged.addListener([&](float v) { events.push_back(v); });
    f.input->mouseMove(770, 500);
    f.input->mouseButton(true);
    f.frame();
    EXPECT_EQ(s.value(), 0);  // 770 is a quarter unit in: rounds to 0
    f.input->mouseMove(960, 510);
    f.frame();
    EXPECT_EQ(s.value(), 5);
    f.input->mouseMove(1500, 510);  // past the end, still dragging
    f.frame();
    f.input->mouseButton(false);
    f.frame();
    EXPECT_EQ(s.value(), 10);
    // Only real changes are reported: the press that rounded to 0 left the value as it was, and so
    // raised no event.
    EXPECT_EQ(events, (std::vector<float>{5, 10}));

    s.setInteractable(false);
    // 860 would stand for 2.5, so a slider that still listened would leave 10.
    f.tap({860, 500});
    EXPECT_EQ(s.value(), 10);
}

TEST(InputField, ATapFocusesItAndKeysEditItOneByOne) {
    UiFixture f;
    InputField& field = f.widget<InputField>("moveXInputField", {500, 700}, {300, 60});
    std::vector<std::string> changes, ends;
    field.onValueChanged.addListener([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.addListener([&](const std::string& t) { ends.push_back(t); });

    f.input->typeText("x");  // not focused yet: ignored
    f.frame();
    f.tap({500, 700});
    EXPECT_TRUE(field.isFocused());
    f.input->typeText("ab\xC3\xA9");  // "abé"
    f.frame();
    EXPECT_EQ(field.text(), "ab\xC3\xA9");
    // Removes the whole two-byte character; taking off a single byte would leave broken UTF-8.
    f.input->pressKey(Key::Backspace);
    f.frame();
    EXPECT_EQ(field.text(), "ab");
    f.input->pressKey(Key::Enter);
    // Sent in the same frame as enter, so keys and text must be handled in the order they arrived.
    f.input->typeText("z");  // after enter the field no longer listens
    f.frame();
    EXPECT_FALSE(field.isFocused());
    // One change for each character typed, then one for the backspace. The early "x" and the late
    // "z" leave no trace.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "ab\xC3\xA9", "ab"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));

    // Focusing again selects the text: the first key replaces it, the next appends; a tap elsewhere ends.
    changes.clear();
    f.tap({500, 700});
    f.input->typeText("45");
    f.frame();
    f.tap({1500, 100});
    EXPECT_EQ(changes, (std::vector<std::string>{"4", "45"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"ab", "45"}));
    EXPECT_FALSE(field.isFocused());

    field.setInteractable(false);
    f.tap({500, 700});
    EXPECT_FALSE(field.isFocused());
}

TEST(UiSystem, PaintsInHierarchyOrderAndFindsTheFirstActiveWidgetByName) {
    ButtonScene s;
    // Created before the back canvas but given a higher sort order, so the order of creation
    // cannot explain the result below.
    GameObject& overlay = s.f.engine.createObject("Overlay");
    overlay.addComponent<Canvas>().sortOrder = 1;
    GameObject& back = s.f.engine.createObject("Back");
    back.addComponent<Canvas>().sortOrder = -1;
    s.f.widget<Image>("backdrop", {960, 540}, {1920, 1080}, &back);
    s.f.widget<Text>("banner", {960, 1000}, {600, 80}, &overlay);
    s.picture->gameObject().setActive(false);
    std::vector<std::string> order;
    s.f.ui->forEachVisible([&](Widget& w, const Rect&) { order.push_back(w.gameObject().name()); });
    // The fixture's canvas comes between the two. Parents come before their children, and the
    // switched-off picture is left out.
    EXPECT_EQ(order, (std::vector<std::string>{"backdrop", "button", "label", "banner"}));

    Button& second = s.f.widget<Button>("button", {1000, 100}, {100, 100});
    // Both buttons share a name; the one under the panel comes earlier in the hierarchy and wins
    // until its panel is switched off.
    EXPECT_EQ(s.f.ui->find<Button>("button"), s.button);
    s.panel->setActive(false);
    EXPECT_EQ(s.f.ui->find<Button>("button"), &second);
    // The type has to match as well as the name.
    EXPECT_EQ(s.f.ui->find<Slider>("button"), nullptr);
}

}  // namespace
}  // namespace rubble::test
