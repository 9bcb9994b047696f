// The fire settings panel: its defaults, written once per play scene, and its four sliders.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/PlayScene/FireSettings.h"
#include "game/Scripts/PlayScene/Weapons/Extinguish.h"
#include "game/scenes/play/FirePanel.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

// Loads a minimal scene holding the fire panel and checks the panel from both ends: the static
// FireSettings fields, and the sliders and labels on screen. The fixture registers the scene's
// builder, load() runs it and steps one frame, and the tests then look objects up by name. The
// fields are static and outlive a scene, so a value set in one load stays until something writes
// it again; the reload check rests on this.
constexpr const char* kScene = "FirePanelScene";

// A play interface holding only the fire part and the extinguish button the weapon bar would make, so
// each load starts the panel afresh.
void buildFireOnlyScene(Engine& engine) {
    // Carries the objects between the steps: canvas, interface and button are recorded here before
    // the two panel functions, which receive nothing else but the engine.
    PlaySceneObjects objects;
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    objects.canvas = canvas;
    GameObject& interface = engine.createObject("PlayInterface", &canvas);
    objects.playInterface = interface;
    GameObject& button = engine.createObject("extinguishButton", &interface);
    button.addComponent<RectTransform>().place({1, 1}, {1, 1}, {-20, -360}, {150, 150});
    button.addComponent<Button>();
    objects.extinguishButton = button;
    buildFirePanel(engine, objects);
    wireFirePanel(engine, objects);
}

class FireSettingsTest : public GameFixture {
  public:
    FireSettingsTest() {
        // The pixel bounds in the layout test hold for this screen size, so it is set before any
        // scene is loaded.
        engine.setScreenSize(1920, 1080);
        engine.scenes().registerScene(kScene, buildFireOnlyScene);
    }
    void load() {
        // A failed ASSERT leaves only load(), not the test that called it.
        ASSERT_TRUE(engine.scenes().loadSceneImmediately(kScene));
        frames(1);
    }
    // Searches by name on each call, so after a second load() it gives the new panel's slider. The
    // name must belong to an object with a Slider, since neither pointer is checked.
    Slider& slider(const char* name) { return *engine.find(name)->getComponent<Slider>(); }
    std::string text(const char* name) { return engine.find(name)->getComponent<Text>()->text; }
    static void expectDefaults() {
        EXPECT_EQ(FireSettings::burnStep, 4);
        EXPECT_FLOAT_EQ(FireSettings::damageFactor, 0.986f);
        EXPECT_FLOAT_EQ(FireSettings::spreadProbability, 0.6f);
        EXPECT_EQ(FireSettings::numberOfStep, 7);
        EXPECT_FALSE(FireSettings::allowBottom);
    }
};

// Goes through load, change, load. Because every setting differs from its default before the
// second load, finding the defaults again shows that each panel writes them, not just the first
// one.
TEST_F(FireSettingsTest, EveryPlaySceneStartsFromTheDefaults) {
    // A fresh process: nothing set until a panel wakes.
    EXPECT_EQ(FireSettings::burnStep, 0);
    EXPECT_EQ(FireSettings::numberOfStep, 0);
    EXPECT_FALSE(FireSettings::allowBottom);

    load();
    expectDefaults();
    EXPECT_EQ(slider("burnStepSlider").value(), 4);
    EXPECT_FLOAT_EQ(slider("damageFactorSlider").value(), 0.986f);
    EXPECT_FLOAT_EQ(slider("spreadProbabilitySlider").value(), 0.6f);
    // The slider runs opposite to the flag: position 1 is "Only up" with allowBottom false,
    // position 0 is "Up and Down" with it true.
    EXPECT_EQ(slider("allowBottomSlider").value(), 1);
    EXPECT_EQ(text("allowBottomText"), "Only up");
    EXPECT_EQ(text("burnStepLabel"), "Burn step: 4.0 s");
    // Both percentages show the complement of the stored factor: (1 - 0.986) x 100 = 1.4 here, and
    // (1 - 0.6) x 100 = 40 for the spread.
    EXPECT_EQ(text("damageFactorLabel"), "Damage: 1.4 % a shrink");
    EXPECT_EQ(text("spreadProbabilityLabel"), "Spread chance: 40 %");
    // More damage and more spreading lie to the right, though the stored values fall.
    EXPECT_EQ(slider("damageFactorSlider").direction, SliderDirection::RightToLeft);
    EXPECT_EQ(slider("spreadProbabilitySlider").direction, SliderDirection::RightToLeft);

    // These values lie inside the sliders' ranges, so they must arrive unclamped in both the field
    // and its label.
    slider("burnStepSlider").setValue(7.5f);
    slider("damageFactorSlider").setValue(0.95f);
    slider("spreadProbabilitySlider").setValue(0.2f);
    slider("allowBottomSlider").setValue(0);
    // Set directly, as no slider here drives it; without a value other than 7 the reload would
    // prove nothing for this field.
    FireSettings::numberOfStep = 3;
    EXPECT_EQ(FireSettings::burnStep, 7.5f);
    EXPECT_FLOAT_EQ(FireSettings::damageFactor, 0.95f);
    EXPECT_FLOAT_EQ(FireSettings::spreadProbability, 0.2f);
    EXPECT_TRUE(FireSettings::allowBottom);
    EXPECT_EQ(text("allowBottomText"), "Up and Down");
    EXPECT_EQ(text("burnStepLabel"), "Burn step: 7.5 s");
    EXPECT_EQ(text("spreadProbabilityLabel"), "Spread chance: 80 %");
    EXPECT_EQ(text("damageFactorLabel"), "Damage: 5.0 % a shrink");

    load();
    expectDefaults();
    EXPECT_EQ(slider("burnStepSlider").value(), 4);
    EXPECT_EQ(text("allowBottomText"), "Only up");
}

TEST_F(FireSettingsTest, SlidersKeepTheirRangesAndTheDirectionTakesOnlyItsTwoPositions) {
    load();
    // Holds a pointer to the static field, so the loop reads the value after the slider has moved,
    // not when the table was built.
    struct Case {
        const char* slider;
        float set;
        const float* value;
        float expected;
    };
    // Pushes each continuous slider past both ends. The burn step stops at 0.5 rather than 0, and
    // the damage factor stays within 0.9 to 1.
    const Case cases[] = {
        {"burnStepSlider", 20, &FireSettings::burnStep, 10},
        {"burnStepSlider", 0, &FireSettings::burnStep, 0.5f},
        {"damageFactorSlider", 0.5f, &FireSettings::damageFactor, 0.9f},
        {"damageFactorSlider", 2, &FireSettings::damageFactor, 1},
        {"spreadProbabilitySlider", -1, &FireSettings::spreadProbability, 0},
        {"spreadProbabilitySlider", 3, &FireSettings::spreadProbability, 1},
    };
    for (const Case& c : cases) {
        slider(c.slider).setValue(c.set);
        EXPECT_FLOAT_EQ(*c.value, c.expected) << c.slider << " set to " << c.set;
    }

    Slider& direction = slider("allowBottomSlider");
    direction.setValue(0.4f);  // whole numbers: rounds to 0
    EXPECT_EQ(direction.value(), 0);
    EXPECT_TRUE(FireSettings::allowBottom);
    // Rounds to 1, which turns the flag back off and leaves a known state for the direct call
    // below.
    direction.setValue(0.6f);
    EXPECT_FALSE(FireSettings::allowBottom);
    EXPECT_EQ(text("allowBottomText"), "Only up");
    // A value between the positions (from code) changes nothing.
    engine.find("fireUI")->getComponent<FireSettings>()->OnAllowBottomSliderChanged(0.5f);
    // The handler was called on the component itself because the slider would have rounded 0.5 to
    // a whole position first.
    EXPECT_FALSE(FireSettings::allowBottom);
    EXPECT_EQ(text("allowBottomText"), "Only up");
}

TEST_F(FireSettingsTest, ThePanelSitsOnTheLeftWithEverythingInsideIt) {
    load();
    GameObject& panel = *engine.find("fireUI");
    ASSERT_NE(panel.getComponent<FireSettings>(), nullptr);
    const Rect area = RectTransform::screenRectOf(panel);
    EXPECT_GE(area.min.x, 20);
    EXPECT_LE(area.max.x, 640);
    EXPECT_GE(area.min.y, 260);
    EXPECT_LE(area.max.y, 900);
    // Everything in it, its list's rows included, lies inside it.
    int texts = 0;
    // The lambda receives itself as `self` in order to recurse, and needs the written return type
    // because it calls itself before one could be deduced. Descendants at every depth are compared
    // with the panel's own rectangle, not with their parent's.
    const auto check = [&](const auto& self, const GameObject& o) -> void {
        for (GameObject* child : o.children()) {
            const Rect r = RectTransform::screenRectOf(*child);
            EXPECT_TRUE(r.min.x >= area.min.x && r.max.x <= area.max.x && r.min.y >= area.min.y &&
                        r.max.y <= area.max.y)
                << child->name();
            const Text* t = child->getComponent<Text>();
            // An object without text passes; any text must have a font size of at least 36.
            EXPECT_TRUE(!t || t->fontSize >= 36) << child->name();
            texts += t ? 1 : 0;
            self(self, *child);
        }
    };
    check(check, panel);
    // The checks run only for children that exist, so an empty panel would pass them all; the
    // count rules that out.
    EXPECT_EQ(texts, 5);  // four captions and the direction
}

// The extinguish button gets one extinguisher, bound to its click, which hides the button when the scene
// starts and again after each press.
TEST_F(FireSettingsTest, TheExtinguishButtonGetsItsExtinguisherAndHidesAtStart) {
    load();
    GameObject* button = nullptr;
    // The button is already hidden by now, so the search compares the names of all objects.
    for (GameObject* o : engine.allObjects())
        if (o->name() == "extinguishButton") button = o;
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(button->getComponents<Extinguish>().size(), 1u);
    EXPECT_EQ(button->getComponent<Button>()->onClick.listenerCount(), 1u);
    // Shown again first, so that its being hidden afterwards can only come from the press.
    button->setActive(true);
    EXPECT_TRUE(button->getComponent<Button>()->click());
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
}  // namespace rubble
