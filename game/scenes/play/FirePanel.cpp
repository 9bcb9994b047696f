#include "game/scenes/play/FirePanel.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "game/Scripts/PlayScene/FireSettings.h"
#include "game/Scripts/PlayScene/Weapons/Extinguish.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

// Panel and rows in reference pixels (1920x1080, origin bottom left). In landscape the panel reaches from
// above the turning stick to below the buttons along the top, however short the screen; its rows scroll
// where they do not all fit (the large interface on a landscape phone).
constexpr Vec2 kPanelOrigin{20, 260};
constexpr Vec2 kPanelSize{620, 640};
constexpr float kBelowTopButtons = 190;
constexpr float kRowHeight = 150;
constexpr float kMargin = 30;

// What a slider row edits and how its label reads.
struct SliderRow {
    const char* name;
    const char* labelName;
    float min;
    float max;
    float initial;
    bool wholeNumbers;
    void (FireSettings::*handler)(float);
    std::string (*caption)(float);  // null: the label names the row and the direction text shows the value
};

std::string format(const char* pattern, float value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, double(value));
    return text;
}

// Within a row, from its top left.
Place fromTopLeft(Vec2 position, Vec2 size) {
    return {{0, 1}, {0, 1}, position, size};
}

}  // namespace

void buildFirePanel(Engine& engine, PlaySceneObjects& objects) {
    GameObject* parent = objects.playInterface ? objects.playInterface.get() : objects.canvas.get();
    if (!parent) {
        engine.log().warning("The fire settings panel needs the play interface; it is left out");
        return;
    }
    GameObject& panel = widgets::panel(engine, *parent, "fireUI", {{0, 0}, {0, 0}, kPanelOrigin, kPanelSize});
    RectTransform& place = *panel.getComponent<RectTransform>();
    place.anchorMax = {0, 1};
    place.sizeDelta = {kPanelSize.x, -kPanelOrigin.y - kBelowTopButtons};
    place.portrait = Placement{{0, 0}, {0, 0}, {0, 0}, kPanelOrigin, kPanelSize};
    place.followsHand = true;
    // The list inset from the panel's sides so that its scroll bar stays on the panel, with half a margin
    // above the rows and below them: all four fit the panel at the normal size.
    constexpr float kInset = 10;
    ScrollView& list = scrollList(engine, panel, "fireList", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0);
    list.gameObject().getComponent<RectTransform>()->stretch().sizeDelta.x = -2 * kInset;
    list.content.get()->getComponent<VerticalLayout>()->padding = kMargin / 2;
    list.wholeRows = true;
    GameObject& rowList = *list.content.get();
    FireSettings& settings = panel.addComponent<FireSettings>();
    Ref<FireSettings> fire(&settings);

    const SliderRow rows[] = {
        {"burnStepSlider", "burnStepLabel", 0.5f, 10, 4, false, &FireSettings::OnBurnStepSliderChanged,
         [](float v) { return format("Burn step: %.1f s", v); }},
        // The scale kept at each shrink and the draw a spread must beat read better as what they mean to
        // the player: how much a shrink takes off, how likely a neighbour catches fire.
        {"damageFactorSlider", "damageFactorLabel", 0.9f, 1, 0.986f, false,
         &FireSettings::OnDamageFactorSliderChanged,
         [](float v) { return format("Damage: %.1f %% a shrink", (1 - v) * 100); }},
        {"spreadProbabilitySlider", "spreadProbabilityLabel", 0, 1, 0.6f, false,
         &FireSettings::OnSpreadProbabilitySliderChanged,
         [](float v) { return format("Spread chance: %.0f %%", (1 - v) * 100); }},
        {"allowBottomSlider", "allowBottomLabel", 0, 1, 1, true, &FireSettings::OnAllowBottomSliderChanged,
         nullptr},
    };
    const float width = kPanelSize.x - 2 * kMargin;
    const float left = kMargin - kInset;  // where the rows' captions and sliders start, as on the panel
    Slider* sliders[4] = {};
    for (int i = 0; i < 4; ++i) {
        const SliderRow& row = rows[i];
        // Each row a caption over its slider; the list stacks them.
        GameObject& line = uiObject(engine, rowList, std::string(row.name) + "Row",
                                    fromTopLeft({0, 0}, {kPanelSize.x - 2 * kInset, kRowHeight}));
        Slider& s = slider(engine, line, row.name, fromTopLeft({left, -60}, {width, 60}), row.min, row.max,
                           row.wholeNumbers, row.initial);
        // Those two store the opposite of what their labels say: more damage and more spreading lie right.
        if (row.handler == &FireSettings::OnDamageFactorSliderChanged ||
            row.handler == &FireSettings::OnSpreadProbabilitySliderChanged)
            s.direction = SliderDirection::RightToLeft;
        auto handler = row.handler;
        s.onValueChanged.addListener([fire, handler](float v) {
            if (fire) (fire.get()->*handler)(v);
        });
        if (row.caption) {
            Ref<Text> text(&label(engine, line, row.labelName, fromTopLeft({left, 0}, {width, 56}),
                                  row.caption(row.initial)));
            auto caption = row.caption;
            s.onValueChanged.addListener([text, caption](float v) {
                if (text) text->text = caption(v);
            });
        } else {
            // The direction reads from the fire settings' own label, which the slider's handler sets.
            label(engine, line, row.labelName, fromTopLeft({left, 0}, {300, 56}), "Direction:");
            settings.allowBottomText = &label(engine, line, "allowBottomText",
                                              fromTopLeft({left + 300, 0}, {width - 300, 56}), "Only up");
        }
        sliders[i] = &s;
    }
    settings.burnStepSlider = sliders[0];
    settings.damageFactorSlider = sliders[1];
    settings.spreadProbabilitySlider = sliders[2];
    settings.allowBottomSlider = sliders[3];
    objects.fireUI = panel;
}

void wireFirePanel(Engine& engine, PlaySceneObjects& objects) {
    GameObject* button = objects.extinguishButton.get();
    if (!button) {
        engine.log().warning("There is no extinguish button to put the extinguisher on");
        return;
    }
    Extinguish* extinguisher = button->getComponent<Extinguish>();
    if (!extinguisher) extinguisher = &button->addComponent<Extinguish>();
    if (auto* click = button->getComponent<Button>()) {
        Ref<Extinguish> target(extinguisher);
        click->onClick.addListener([target] {
            if (target) target->ExtinctFires();
        });
    }
}

}  // namespace rubble
