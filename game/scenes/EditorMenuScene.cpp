#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBoxAdd.h"
#include "game/Scripts/LevelEditor/EditorMenu/NewBehaviourScript.h"
#include "game/Scripts/LevelEditor/EditorMenu/addFileEditor.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/menus/EditorMenuDialogs.h"
#include "game/scenes/menus/EditorMenuTemplates.h"
#include "game/scenes/menus/MenuBackdrop.h"
#include "game/scenes/menus/MenuWidgets.h"
#include "game/scenes/presentation/ScenePresentation.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"

namespace rubble {

namespace {

using namespace widgets;

constexpr float kMargin = 40;         // as the menus' back button stands from the corner
constexpr Vec2 kTopButton{300, 110};  // the size of the menus' back button
constexpr float kCounterHeight = 56;  // the frame-rate counter, under the top row
constexpr float kBelowCounter = kMargin + kTopButton.y + 6 + kCounterHeight + 8;
constexpr float kPortraitTitleTop = kBelowCounter;  // in portrait the title is under the counter
constexpr float kEdge = 20;  // the list's margin in portrait, where the width is scarce

}  // namespace

// The editor menu: the player's level files in a scrolling list, each with edit, play, copy and delete,
// a button that makes a new level, the way back to the main menu (through the scene loader, as from every
// menu), and the dialogs over them.
void buildEditorMenuScene(Engine& engine) {
    const MenuBackdrop backdrop = buildMenuBackdrop(engine);

    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();

    SceneLoader& loader = widgets::buildSceneLoader(engine);
    menu_widgets::backButton(engine, canvas, loader);
    Text& title = label(engine, canvas, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -kMargin}, {700, kTopButton.y}},
                        "My levels", kTitleSize + 8, TextAlignment::MiddleCenter);
    portrait(title,
             {{0.5f, 1}, {0.5f, 1}, {0, -kPortraitTitleTop}, {800, kTopButton.y}});  // under the buttons
    Button& add = captionButton(engine, canvas, "AddFile", "New level",
                                {{1, 1}, {1, 1}, {-kMargin, -kMargin}, kTopButton});

    // The list fills the screen below the top row of buttons (and, in portrait, the title under them),
    // whatever its size.
    GameObject& listPanel = panel(engine, canvas, "LevelList", {{0.5f, 0}, {0.5f, 0}, {0, 30}, {1760, 820}});
    listPanel.getComponent<Image>()->sprite = "";  // a plain rounded panel: the list's edge stays even
    RectTransform& listRect = *listPanel.getComponent<RectTransform>();
    const float top = kBelowCounter;
    listRect.stretch();
    listRect.sizeDelta = {-2 * kMargin, -(top + kMargin)};
    listRect.anchoredPosition = {0, (kMargin - top) / 2};
    const float portraitTop = kPortraitTitleTop + kTopButton.y + 20;
    listRect.portrait = Placement{
        {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (kEdge - portraitTop) / 2}, {-2 * kEdge, -(portraitTop + kEdge)}};
    Text& hint = label(engine, listPanel, "emptyListHint", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1400, 200}},
                       "No levels yet. Tap New level to make one.", kFontSize, TextAlignment::MiddleCenter);
    portrait(hint, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 200}});
    ScrollView& list = widgets::scrollList(engine, listPanel, "ScrollView",
                                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1720, 780}}, 16);
    list.gameObject().getComponent<RectTransform>()->stretch(20);

    GameObject& menu = engine.createObject("EditorMenu");
    NewBehaviourScript& lister = menu.addComponent<NewBehaviourScript>();
    lister.elementTemplate = engine.resources().loadTemplate(kLevelRowTemplate);
    lister.contentTransform = list.content;
    lister.emptyListHint = listPanel.findChild("emptyListHint");

    // The frame-rate counter sits under the top row, above the list (and the title in portrait), under the
    // dialogs.
    addScenePresentation(engine, backdrop.ground.get(), backdrop.light.get(), &canvas,
                         {{0.5f, 1}, {0.5f, 1}, {0, -kMargin - kTopButton.y - 6}, {240, kCounterHeight}});

    buildDeleteDialog(engine, canvas);
    DialogBoxAdd& nameDialog = buildNameDialog(engine, canvas);
    AlertDialog& alert = buildAlertDialog(engine, canvas);
    lister.alertDialog = &alert;

    addFileEditor& adder = menu.addComponent<addFileEditor>();
    adder.dialogBox = &nameDialog;
    adder.fileNameInput = nameDialog.gameObject().getComponentInChildren<InputField>(true);
    adder.alertDialog = &alert;
    add.onClick.addListener([target = Ref<addFileEditor>(&adder)] {
        if (target) target->AddFile();
    });
    menu_widgets::wreckSummaryNotice(engine, canvas);
}

}  // namespace rubble
