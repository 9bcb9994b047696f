#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/EditorNotice.h"
#include "game/Scripts/LevelEditor/OverlapCheckOnOpen.h"
#include "game/Scripts/LevelEditor/PieceEditor.h"
#include "game/Scripts/LevelEditor/QuitButtonEditor.h"
#include "game/Scripts/LevelEditor/RemoveOverlappingPieces.h"
#include "game/Scripts/LevelEditor/SaveLevelToTXT.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/LevelEditor/UndoButton.h"
#include "game/Scripts/LevelEditor/deleteButton.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/editor/EditorParts.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

constexpr float kToolWidth = 340;
constexpr float kToolHeight = 110;
constexpr float kToolGap = 15;

// A caption button in the tool column, `row` buttons below the grid-mode button.
Button& tool(Engine& engine, GameObject& column, const char* name, const char* caption, int row) {
    const float y = -float(row) * (kToolHeight + kToolGap);
    return captionButton(engine, column, name, caption, {{0, 1}, {0, 1}, {0, y}, {kToolWidth, kToolHeight}});
}

Text& captionOf(Button& button) {
    return *button.gameObject().getComponentInChildren<Text>(true);
}

template <class T>
void onClick(GameObject* o, T& target, void (T::*operation)()) {
    Button* button = o ? o->getComponent<Button>() : nullptr;
    if (!button) return;
    Ref<T> ref(&target);
    button->onClick.addListener([ref, operation] {
        if (T* t = ref.get()) (t->*operation)();
    });
}

// The quit menu: the editor dimmed behind a panel that asks how to leave.
GameObject& buildQuitMenu(Engine& engine, GameObject& canvas) {
    GameObject& menu = engine.createObject("quitMenu", &canvas);
    menu.addComponent<RectTransform>().stretch();
    menu.addComponent<Image>("", kMenuShadeColor);  // a press beside the buttons reaches nothing behind
    constexpr float kWidth = 900;
    GameObject& p = panel(engine, menu, "QuitPanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, 560}});
    label(engine, p, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -30}, {kWidth, 80}}, "Leave the editor?", kTitleSize,
          TextAlignment::MiddleCenter);
    const Vec2 size{600, 110};
    captionButton(engine, p, "quitWithSaving", "Save and quit", {{0.5f, 1}, {0.5f, 1}, {0, -140}, size});
    captionButton(engine, p, "quitWithoutSaving", "Quit without saving",
                  {{0.5f, 1}, {0.5f, 1}, {0, -270}, size});
    captionButton(engine, p, "cancel", "Cancel", {{0.5f, 1}, {0.5f, 1}, {0, -400}, size});
    return menu;
}

// A banner at the top middle of the screen for what the player must know at once (a failed save).
EditorNotice& buildNotice(Engine& engine, GameObject& canvas) {
    GameObject& holder = engine.createObject("EditorNotice", &canvas);
    holder.addComponent<RectTransform>().stretch();
    GameObject& p = panel(engine, holder, "noticePanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {1100, 190}});
    p.getComponent<Image>()->color = kWarningColor;
    Text& text = label(engine, p, "noticeText", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1040, 170}}, "",
                       kFontSize, TextAlignment::MiddleCenter);
    EditorNotice& notice = holder.addComponent<EditorNotice>();
    notice.panel = p;
    notice.text = &text;
    return notice;
}

}  // namespace

void buildEditorTools(Engine& engine, EditorSceneObjects& objects) {
    GameObject* column = objects.toolColumn.get();
    GameObject* canvas = objects.canvas.get();
    if (!column || !canvas) {
        engine.log().error("The editor's tools need the piece panel's canvas and tool column");
        return;
    }
    tool(engine, *column, "deleteButton", "Delete: Off", 1);
    tool(engine, *column, "Undo", "Undo", 2);
    tool(engine, *column, "testMapInvoke", "Test", 3);
    tool(engine, *column, "afficherQuitMenu", "Quit", 4);
    // Shown only while two pieces share a spot; its component hides and shows it.
    tool(engine, *column, "removeDoublons", "Remove overlaps", 5).gameObject().setActive(false);
    objects.quitMenu = buildQuitMenu(engine, *canvas);
    objects.notice = buildNotice(engine, *canvas).gameObject();
    // The test play opens the play scene through it, behind its loading panel.
    objects.sceneLoader = widgets::buildSceneLoader(engine).gameObject();
}

void wireEditorTools(Engine& engine, EditorSceneObjects& objects) {
    GameObject* column = objects.toolColumn.get();
    GameObject* quitMenu = objects.quitMenu.get();
    GameObject* noticeHolder = objects.notice.get();
    if (!column || !quitMenu || !noticeHolder) {
        engine.log().error("The editor's tools were not built before they were wired");
        return;
    }
    EditorNotice* notice = noticeHolder->getComponent<EditorNotice>();

    GameObject* deleteObject = column->findChild("deleteButton");
    deleteButton& deleter = deleteObject->addComponent<deleteButton>();
    deleter.deleteStatusText = &captionOf(*deleteObject->getComponent<Button>());
    deleter.buttonImage = deleteObject->getComponent<Image>();
    onClick(deleteObject, deleter, &deleteButton::ToggleDelete);

    GameObject* undoObject = column->findChild("Undo");
    onClick(undoObject, undoObject->addComponent<UndoButton>(), &UndoButton::Undo);

    // Overlaps show once the loaded level is in (the level spawner starts first) and after each placement.
    GameObject* overlaps = column->findChild("removeDoublons");
    RemoveOverlappingPieces& remover = overlaps->addComponent<RemoveOverlappingPieces>();
    column->addComponent<OverlapCheckOnOpen>().remover = &remover;
    onClick(overlaps, remover, &RemoveOverlappingPieces::removeDoublons);
    if (GameObject* place = engine.find("InstantiatePrefabAtPreviewPosition"))
        onClick(place, remover, &RemoveOverlappingPieces::appearButton);

    GameObject* testObject = column->findChild("testMapInvoke");
    testObject->addComponent<SaveLevelToTXT>();
    TryMap& tryMap = testObject->addComponent<TryMap>();
    tryMap.MySceneLoader = objects.sceneLoader;
    tryMap.saveFailedNotice = notice;
    onClick(testObject, tryMap, &TryMap::testMapInvoke);

    GameObject* quitObject = column->findChild("afficherQuitMenu");
    quitObject->addComponent<SaveLevelToTXT>();
    QuitButtonEditor& quit = quitObject->addComponent<QuitButtonEditor>();
    quit.quitMenu = quitMenu;
    quit.saveFailedNotice = notice;
    onClick(quitObject, quit, &QuitButtonEditor::afficherQuitMenu);
    onClick(quitMenu->findChild("QuitPanel/cancel"), quit, &QuitButtonEditor::cancel);
    onClick(quitMenu->findChild("QuitPanel/quitWithoutSaving"), quit, &QuitButtonEditor::quitWithoutSaving);
    onClick(quitMenu->findChild("QuitPanel/quitWithSaving"), quit, &QuitButtonEditor::quitWithSaving);
}

}  // namespace rubble
