/*
 * Builds the wreck counter, the star text and the result card on the play interface and ties them
 * to a WreckWatcher on an object of its own. buildWreckGoals makes the watcher first, lets
 * buildCounter fill its display fields, then gives it the card from buildCard. The card's buttons
 * call ResultCard methods through tested Ref handles, and the quit button also informs the
 * watcher. The play interface, the weapon bar and the scene loader are read from PlaySceneObjects
 * during the call, so they must be stored there beforehand.
 */
#include "game/scenes/play/WreckGoalsPart.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/PlayScene/Goals/ResultCard.h"
#include "game/Scripts/PlayScene/Goals/WreckWatcher.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

// Sized for the large interface too: in landscape the card fits between the top row and the joysticks, in
// portrait within the large interface's narrower screen.
constexpr float kCardWidth = 1100, kCardHeight = 460, kCardRaise = 16;
// Two portrait buttons fill this width exactly: 30 + 363 + 2 * 17 + 363 + 30 = 820. Change one of
// the numbers and the right margin changes with it.
constexpr float kPortraitCardWidth = 820, kPortraitCardHeight = 700;
// The landscape row of four ends at 30 + 4 * 245 + 3 * 17 = 1061, which leaves 39 of the card's
// 1100 at the right.
constexpr float kCardButtonWidth = 245, kPortraitCardButtonWidth = 363, kGap = 17, kEdge = 30,
                kButtonsEdge = 24;

template <class T>
void onClick(Button& button, T& target, void (T::*operation)()) {
    button.onClick.addListener([to = Ref<T>(&target), operation] {
        if (to) (to.get()->*operation)();
    });
}

// The counter: at the right under the undo button in landscape, under the weapon bar's right end in portrait,
// clear of the top row at either interface size; it mirrors with the other play controls for the left hand.
// Touches pass through it.
void buildCounter(Engine& engine, GameObject& play, WreckWatcher& watcher) {
    GameObject& counter = panel(engine, play, "wreckCounter", {{1, 1}, {1, 1}, {-20, -200}, {340, 110}});
    portrait(counter, {{1, 1}, {1, 1}, {-20, -430}, {290, 110}});
    counter.getComponent<Image>()->raycastTarget = false;
    counter.getComponent<RectTransform>()->followsHand = true;
    Text& text = label(engine, counter, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {340, 110}}, "0 %",
                       kFontSize, TextAlignment::MiddleCenter);
    // Replaces the fixed 340 by 110 with the panel's own size, so the text stays centred when
    // portrait narrows the panel to 290.
    text.gameObject().getComponent<RectTransform>()->stretch();
    text.color = kValueColor;
    watcher.counter = counter;
    watcher.counterText = &text;

    // A child of the play interface, not of the counter, so it has its own place at the top
    // centre. It starts with empty text and shows nothing until it is given some.
    Text& burst = label(engine, play, "starBurst", {{0.5f, 1}, {0.5f, 1}, {0, -260}, {700, 220}}, "", 150,
                        TextAlignment::MiddleCenter);
    portrait(burst, {{0.5f, 1}, {0.5f, 1}, {0, -600}, {700, 220}});
    burst.color = kValueColor;
    watcher.starBurst = &burst;
}

// The card in the middle of the screen, over the world but not over the whole screen: taps beside it still
// reach the game.
ResultCard& buildCard(Engine& engine, GameObject& play) {
    GameObject& card = panel(engine, play, "resultCard",
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, kCardRaise}, {kCardWidth, kCardHeight}});
    portrait(card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {kPortraitCardWidth, kPortraitCardHeight}});
    card.getComponent<Image>()->color = kSolidPanelColor;
    ResultCard& result = card.addComponent<ResultCard>();

    // Adds one line of centred text, `top` below the card's upper edge, as wide as the card less a
    // margin at each side: 1100 - 60 = 1040, or 820 - 60 = 760 in portrait. The top and the height
    // are the same in both orientations.
    auto line = [&](const char* name, float top, float height, float size) -> Text& {
        Text& t =
            label(engine, card, name, {{0.5f, 1}, {0.5f, 1}, {0, -top}, {kCardWidth - 2 * kEdge, height}}, "",
                  size, TextAlignment::MiddleCenter);
        portrait(t, {{0.5f, 1}, {0.5f, 1}, {0, -top}, {kPortraitCardWidth - 2 * kEdge, height}});
        return t;
    };
    // Tops and heights are chosen to follow on without overlap: 10 + 114 = 124, 124 + 56 = 180,
    // 182 + 50 = 232, and the last line ends at 234 + 50 = 284. A taller line must push down those
    // below it.
    result.starsText = &line("resultStars", 10, 114, 84);
    result.starsText->color = kValueColor;
    result.shareText = &line("resultShare", 124, 56, kFontSize);
    result.bestText = &line("resultBest", 182, 50, kDetailSize);
    result.weaponsText = &line("resultWeapons", 234, 50, kDetailSize);
    result.weaponsText->color = kDetailColor;

    Button& close = captionButton(engine, card, "closeCard", "\xC3\x97",
                                  {{1, 1}, {1, 1}, {-10, -10}, {kTouchSize, kTouchSize}});
    onClick(close, result, &ResultCard::closeCard);
    struct Action {
        const char* name;
        const char* caption;
        void (ResultCard::*operation)();
    };
    // The order here is the order on screen, and the loop below relies on it: it runs over exactly
    // four entries and expects nextLevel to be the last.
    const Action actions[] = {{"replayWreck", "Replay", &ResultCard::replayWreck},
                              {"takePhoto", "Photo", &ResultCard::takePhoto},
                              {"restartLevel", "Restart", &ResultCard::restartLevel},
                              {"nextLevel", "Next level", &ResultCard::nextLevel}};
    for (int i = 0; i < 4; ++i) {
        // A row of four; two rows of two in portrait.
        Button& b = captionButton(engine, card, actions[i].name, actions[i].caption,
                                  {{0, 0},
                                   {0, 0},
                                   {kEdge + float(i) * (kCardButtonWidth + kGap), kButtonsEdge},
                                   {kCardButtonWidth, kTouchSize}});
        // i % 2 picks the column and i / 2 the row, counted from the top while the offset counts
        // from the bottom, hence 1 - i / 2. So i = 1 lands at x = 30 + 397 = 427 in the upper row,
        // and i = 2 at x = 30 in the lower one.
        portrait(b, {{0, 0},
                     {0, 0},
                     {kEdge + float(i % 2) * (kPortraitCardButtonWidth + 2 * kGap),
                      kEdge + float(1 - i / 2) * (kTouchSize + kGap + 10)},
                     {kPortraitCardButtonWidth, kTouchSize}});
        onClick(b, result, actions[i].operation);
        // The card keeps the "Next level" button by its index, so moving that entry in the table
        // means changing this number.
        if (i == 3) result.nextButton = b.gameObject();
    }
    // Switched off once it is complete; the watcher holds the card from the start, although it is
    // hidden.
    card.setActive(false);
    return result;
}

}  // namespace

void buildWreckGoals(Engine& engine, PlaySceneObjects& objects, int32_t nextBuiltInLevel) {
    GameObject* play = objects.playInterface.get();
    if (!play) {
        engine.log().error("The wreck counter needs the play interface");
        return;
    }
    WreckWatcher& watcher = engine.createObject("WreckWatcher").addComponent<WreckWatcher>();
    watcher.weaponSource = objects.weaponBar;
    buildCounter(engine, *play, watcher);
    ResultCard& card = buildCard(engine, *play);
    card.nextBuiltInLevel = nextBuiltInLevel;
    // The loader is optional: when the object or its component is absent, the card's sceneLoader
    // keeps its initial value and the card is still built.
    if (SceneLoader* loader =
            objects.sceneLoader ? objects.sceneLoader->getComponent<SceneLoader>() : nullptr)
        card.sceneLoader = loader;
    watcher.card = &card;
    // Adds a listener to the existing quit button. The counter and the card work without that
    // button.
    if (GameObject* quit = objects.quitLevelButton.get())
        if (Button* button = quit->getComponent<Button>()) onClick(*button, watcher, &WreckWatcher::noteQuit);
}

}  // namespace rubble
