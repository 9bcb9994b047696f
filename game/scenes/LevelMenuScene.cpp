#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/LevelBests.h"
#include "game/Scripts/LevelMenu/ButtonFilter.h"
#include "game/Scripts/LevelMenu/LevelGrid.h"
#include "game/Scripts/LevelMenu/Reward_AD.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/menus/MenuWidgets.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"
#include "game/templates/BuiltInLevels.h"

namespace rubble {

namespace {

using namespace widgets;
using namespace menu_widgets;

// Shared by the button, its name band and the grid's cell size, so a change here keeps the three
// in step.
constexpr Vec2 kLevelButtonSize{350, 220};

// The player's best of a played level, top left on its button: "★★☆ 87 %".
void bestBadge(Engine& engine, GameObject& button, const std::map<std::string, LevelBest>& bests,
               int32_t level) {
    const auto best = bests.find(LevelBests::builtInKey(level));
    if (best == bests.end()) return;
    GameObject& badge = uiObject(engine, button, "BestBadge", {{0, 1}, {0, 1}, {8, -8}, {236, 54}});
    badge.addComponent<Image>("", kLabelBandColor).raycastTarget = false;
    Text& text = label(engine, badge, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {236, 54}},
                       LevelBests::describe(best->second), kDetailSize, TextAlignment::MiddleCenter);
    text.color = kValueColor;
}

// A level's button: its picture, with the level's name on a band along the bottom.
Button& levelButton(Engine& engine, GameObject& grid, int32_t level,
                    const std::map<std::string, LevelBest>& bests) {
    const std::string name = "Level" + std::to_string(level);
    GameObject& o =
        uiObject(engine, grid, name + "Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kLevelButtonSize});
    o.setTag(isAdGatedLevel(level) ? "AdLevel" : "FreeLevel");
    o.addComponent<Image>(levelPicture(level));
    Button& button = o.addComponent<Button>();
    GameObject& band = uiObject(engine, o, "Band", {{0.5f, 0}, {0.5f, 0}, {0, 0}, {kLevelButtonSize.x, 56}});
    band.addComponent<Image>("", kLabelBandColor).raycastTarget = false;
    label(engine, band, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kLevelButtonSize.x, 56}},
          "Level " + std::to_string(level), 36, TextAlignment::MiddleCenter);
    if (isAdGatedLevel(level)) {
        GameObject& badge = uiObject(engine, o, "AdBadge", {{1, 1}, {1, 1}, {-8, -8}, {90, 54}});
        badge.addComponent<Image>("", kBadgeColor).raycastTarget = false;
        label(engine, badge, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 54}}, "AD", kDetailSize,
              TextAlignment::MiddleCenter);
    }
    bestBadge(engine, o, bests, level);
    return button;
}

}  // namespace

// The number goes in without padding, so level 7 gives "levels/Level7" and level 12
// "levels/Level12". Nothing checks that such a level or picture exists.
std::string levelPicture(int32_t level) {
    return "levels/Level" + std::to_string(level);
}

// Every sixth level from 12 on is gated: 12, 18, 24 and so forth. Level 6 divides by six too but
// falls below 12, so it stays free.
bool isAdGatedLevel(int32_t level) {
    return level >= 12 && level % 6 == 0;
}

// The level menu: a button with a picture for every built-in level, a page of the grid at a time. A free
// level starts at once; an ad-gated one after its rewarded advert. The filter button shows one kind only.
void buildLevelMenu(Engine& engine) {
    GameObject& canvas = menuCanvas(engine);
    title(engine, canvas, "Levels");
    SceneLoader& loader = buildSceneLoader(engine);
    Reward_AD& reward = engine.createObject("Reward_AD").addComponent<Reward_AD>();
    reward.sceneLoader = loader.gameObject();
    Ref<Reward_AD> rewardRef(&reward);

    // Landscape: between the top row and the page line, and between the page arrows at the sides; as many
    // cells as fit there (four by three at the normal interface size).
    GameObject& gridObject =
        uiObject(engine, canvas, "LevelGrid", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1600, 750}});
    gridObject.getComponent<RectTransform>()->stretch();
    gridObject.getComponent<RectTransform>()->anchoredPosition = {0, -15};
    gridObject.getComponent<RectTransform>()->sizeDelta = {-320, -330};
    LevelGrid& grid = gridObject.addComponent<LevelGrid>();
    grid.cellSize = {kLevelButtonSize.x + 40, kLevelButtonSize.y + 28};
    // Portrait: two columns of four, the page buttons under the grid.
    grid.portraitColumns = 2;
    grid.portraitRows = 4;
    portrait(gridObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {840, 1100}});
    const std::map<std::string, LevelBest> bests = LevelBests::all(engine);
    for (int32_t level : builtInLevelNumbers()) {
        Button& button = levelButton(engine, gridObject, level, bests);
        if (isAdGatedLevel(level))
            button.onClick.addListener([rewardRef, level] {
                if (rewardRef) rewardRef->showAd(level);
            });
        else
            onClick(button, loader, [level](SceneLoader& l) { l.loadLevel(level); });
    }

    Button& previous = pictureButton(engine, canvas, "previousPage", "arrowLeft",
                                     {{0, 0.5f}, {0, 0.5f}, {30, -30}, {110, 110}});
    Button& next = pictureButton(engine, canvas, "nextPage", "arrowRight",
                                 {{1, 0.5f}, {1, 0.5f}, {-30, -30}, {110, 110}});
    portrait(previous, {{0, 0}, {0, 0}, {60, 50}, {kTouchSize, kTouchSize}});
    portrait(next, {{1, 0}, {1, 0}, {-60, 50}, {kTouchSize, kTouchSize}});
    Ref<LevelGrid> g(&grid);
    previous.onClick.addListener([g] {
        if (g) g->previousPage();
    });
    next.onClick.addListener([g] {
        if (g) g->nextPage();
    });
    grid.previousButton = previous.gameObject();
    grid.nextButton = next.gameObject();
    grid.pageText = &label(engine, canvas, "pageText", {{0.5f, 0}, {0.5f, 0}, {0, 60}, {300, 80}}, "",
                           kFontSize, TextAlignment::MiddleCenter);
    backButton(engine, canvas, loader);

    Button& filterButton = pictureButton(engine, canvas, "changeFilter", "filterFreeLevels",
                                         {{1, 1}, {1, 1}, {-40, -35}, {120, 120}});
    ButtonFilter& filter = filterButton.gameObject().addComponent<ButtonFilter>();
    filter.me = filterButton.gameObject().getComponent<Image>();
    filter.filter1 = "filterAdLevels";
    filter.filter2 = "filterFreeLevels";
    Ref<ButtonFilter> filterRef(&filter);
    filterButton.onClick.addListener([filterRef] {
        if (filterRef) filterRef->changeFilter();
    });

    // The toast, over the grid near the bottom on a dark band that keeps it readable; shown only while it
    // says something.
    GameObject& toastObject = uiObject(engine, canvas, "txt", {{0.5f, 0}, {0.5f, 0}, {0, 150}, {1000, 120}});
    toastObject.addComponent<Image>("panelBackground", kToastBandColor).raycastTarget = false;
    Text& toast = toastObject.addComponent<Text>("");
    toast.fontSize = 72;
    toast.alignment = TextAlignment::MiddleCenter;
    toast.color = kAlertTextColor;
    toast.raycastTarget = false;
    toastObject.setActive(false);
    reward.txt = &toast;
    menu_widgets::wreckSummaryNotice(engine, canvas);
}

}  // namespace rubble
