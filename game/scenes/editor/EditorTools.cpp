#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditHistory.h"
#include "game/Scripts/LevelEditor/EditorNotice.h"
#include "game/Scripts/LevelEditor/OverlapCheckOnOpen.h"
#include "game/Scripts/LevelEditor/PieceEditor.h"
#include "game/Scripts/LevelEditor/QuitButtonEditor.h"
#include "game/Scripts/LevelEditor/RemoveOverlappingPieces.h"
#include "game/Scripts/LevelEditor/SaveConfirmation.h"
#include "game/Scripts/LevelEditor/SaveLevelToTXT.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/LevelEditor/UndoButton.h"
#include "game/Scripts/LevelEditor/deleteButton.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/SceneLoader.h"
#include "game/scenes/editor/EditorLayout.h"
#include "game/scenes/editor/EditorParts.h"
#include "game/scenes/widgets/SceneLoaderWidgets.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

using editor_layout::toolCell;

// A caption button in the tool block, in its `column` and `row` counted from the grid-mode button.
Button& tool(Engine& engine, GameObject& block, const char* name, const char* caption, int column, int row) {
    return captionButton(engine, block, name, caption, toolCell(column, row));
}

// The result is dereferenced unchecked, so pass only a button that has a Text on it or below it,
// as those from captionButton with a caption do.
Text& captionOf(Button& button) {
    return *button.gameObject().getComponentInChildren<Text>(true);
}

// Binds a press on an object's button to a method of a component. A null object or one without a
// Button is skipped without a message, so the result of a lookup can be passed straight in, but a
// misspelt name leaves the button dead.
template <class T>
void onClick(GameObject* o, T& target, void (T::*operation)()) {
    Button* button = o ? o->getComponent<Button>() : nullptr;
    if (!button) return;
    // The listener may outlast the component, so it holds a Ref and checks it at each press.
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
    // Narrow enough for a portrait screen at the large interface; in portrait it sits low, under the thumb.
    constexpr float kWidth = 800;
    GameObject& p =
        panel(engine, menu, "QuitPanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, 640}}, kDialogColor);
    p.getComponent<Image>()->sprite = "";  // opaque, as the dialogs: the sheet under it does not show through
    portrait(p, {{0.5f, 0}, {0.5f, 0}, {0, editor_layout::kPortraitPlaceBottom}, {kWidth, 640}});
    label(engine, p, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -30}, {kWidth - 40, 80}}, "Leave the editor?",
          kTitleSize, TextAlignment::MiddleCenter);
    // Rows a finger's width apart: no two touch areas meet.
    const Vec2 size{620, 130};
    captionButton(engine, p, "quitWithSaving", "Save and quit", {{0.5f, 1}, {0.5f, 1}, {0, -140}, size});
    captionButton(engine, p, "quitWithoutSaving", "Quit without saving",
                  {{0.5f, 1}, {0.5f, 1}, {0, -140 - editor_layout::kPitch}, size});
    captionButton(engine, p, "cancel", "Cancel",
                  {{0.5f, 1}, {0.5f, 1}, {0, -140 - 2 * editor_layout::kPitch}, size});
    return menu;
}

// A banner at the top middle of the screen for what the player must know at once (a failed save).
EditorNotice& buildNotice(Engine& engine, GameObject& canvas) {
    GameObject& holder = engine.createObject("EditorNotice", &canvas);
    holder.addComponent<RectTransform>().stretch();
    GameObject& p = panel(engine, holder, "noticePanel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {1100, 190}});
    portrait(p, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {820, 300}});
    p.getComponent<Image>()->color = kWarningColor;
    Text& text = label(engine, p, "noticeText", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1040, 170}}, "",
                       kFontSize, TextAlignment::MiddleCenter);
    portrait(text, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {780, 280}});
    EditorNotice& notice = holder.addComponent<EditorNotice>();
    notice.panel = p;
    notice.text = &text;
    return notice;
}

// Asks before a save that would drop lines of the file the editor opened; over everything else.
AlertDialog& buildSaveQuestion(Engine& engine, GameObject& canvas) {
    GameObject& root = shade(engine, canvas, "saveQuestion");
    constexpr float kWidth = 1150;
    GameObject& p = panel(engine, root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, 520}},
                          kDialogColor);  // opaque: the message reads cleanly over the editor
    p.getComponent<Image>()->sprite = "";
    // In portrait: narrower, the message on more lines, the two answers one above the other.
    constexpr float kNarrow = 820;
    portrait(p, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kNarrow, 820}});
    AlertDialog& dialog = root.addComponent<AlertDialog>();
    dialog.messageText =
        &label(engine, p, "messageText", {{0.5f, 1}, {0.5f, 1}, {0, -40}, {kWidth - 100, 260}}, "",
               kFontSize + 4, TextAlignment::MiddleCenter);
    portrait(*dialog.messageText, {{0.5f, 1}, {0.5f, 1}, {0, -40}, {kNarrow - 60, 380}});
    const Vec2 size{420, 130};
    Button& save =
        captionButton(engine, p, "saveAnyway", "Save anyway", {{0.5f, 0}, {1, 0}, {-30, 50}, size});
    portrait(save, {{0.5f, 0}, {0.5f, 0}, {0, 50 + editor_layout::kPitch}, {600, 130}});
    Button& cancel = captionButton(engine, p, "cancelSave", "Cancel", {{0.5f, 0}, {0, 0}, {30, 50}, size});
    portrait(cancel, {{0.5f, 0}, {0.5f, 0}, {0, 50}, {600, 130}});
    dialog.buttons.push_back(&save);
    dialog.buttons.push_back(&cancel);
    return dialog;
}

// The level reader's notice, as the play scene shows it: what the opened file held that could not be read.
GameObject& buildLevelNotice(Engine& engine, GameObject& canvas) {
    // Above the place button and the frame-rate counter, clear of the sheet; in portrait at the top left,
    // beside the tool block, on as many lines as it needs.
    GameObject& notice = panel(engine, canvas, "levelNotice", {{0.5f, 0}, {0.5f, 0}, {0, 300}, {1100, 90}});
    portrait(notice, {{0, 1}, {0, 1}, {editor_layout::kMargin, -editor_layout::kMargin}, {330, 580}});
    notice.getComponent<Image>()->raycastTarget = false;
    Text& text = label(engine, notice, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1060, 90}}, "",
                       kFontSize, TextAlignment::MiddleCenter);
    text.gameObject().getComponent<RectTransform>()->stretch(10);
    notice.setActive(false);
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
    tool(engine, *column, "deleteButton", "Delete: Off", 1, 0);
    tool(engine, *column, "Undo", "Undo", 0, 1);
    tool(engine, *column, "Redo", "Redo", 1, 1);
    tool(engine, *column, "testMapInvoke", "Test", 0, 2);
    tool(engine, *column, "afficherQuitMenu", "Quit", 1, 2);
    // Beside select mode's toggle (cell 0 3), shown only while two pieces share a spot; its component
    // hides and shows it.
    tool(engine, *column, "removeDoublons", "Remove overlaps", 1, 3).gameObject().setActive(false);
    objects.quitMenu = buildQuitMenu(engine, *canvas);
    objects.notice = buildNotice(engine, *canvas).gameObject();
    objects.levelNotice = buildLevelNotice(engine, *canvas);
    objects.saveQuestion = buildSaveQuestion(engine, *canvas).gameObject();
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
    GameObject* spawner = objects.levelSpawner.get();
    if (LevelLoader* loader = spawner ? spawner->getComponent<LevelLoader>() : nullptr)
        loader->levelNotice = objects.levelNotice;
    SaveConfirmation* confirmation = nullptr;
    if (GameObject* question = objects.saveQuestion.get()) {
        confirmation = &question->addComponent<SaveConfirmation>();
        confirmation->dialog = question->getComponent<AlertDialog>();
        confirmation->levelSpawner = objects.levelSpawner;
    }

    GameObject* deleteObject = column->findChild("deleteButton");
    deleteButton& deleter = deleteObject->addComponent<deleteButton>();
    deleter.deleteStatusText = &captionOf(*deleteObject->getComponent<Button>());
    deleter.buttonImage = deleteObject->getComponent<Image>();
    onClick(deleteObject, deleter, &deleteButton::ToggleDelete);

    // Every edit of the pieces, whichever tool makes it, is a step that undo and redo go through.
    EditHistory& history = column->addComponent<EditHistory>();
    GameObject* undoObject = column->findChild("Undo");
    UndoButton& undo = undoObject->addComponent<UndoButton>();
    undo.history = &history;
    onClick(undoObject, undo, &UndoButton::Undo);
    if (Button* redo = column->findChild("Redo")->getComponent<Button>())
        redo->onClick.addListener([target = Ref<EditHistory>(&history)] {
            if (EditHistory* h = target.get()) h->redo();
        });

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
    tryMap.confirmation = confirmation;
    onClick(testObject, tryMap, &TryMap::testMapInvoke);

    GameObject* quitObject = column->findChild("afficherQuitMenu");
    quitObject->addComponent<SaveLevelToTXT>();
    QuitButtonEditor& quit = quitObject->addComponent<QuitButtonEditor>();
    quit.quitMenu = quitMenu;
    quit.saveFailedNotice = notice;
    quit.confirmation = confirmation;
    onClick(quitObject, quit, &QuitButtonEditor::afficherQuitMenu);
    onClick(quitMenu->findChild("QuitPanel/cancel"), quit, &QuitButtonEditor::cancel);
    onClick(quitMenu->findChild("QuitPanel/quitWithoutSaving"), quit, &QuitButtonEditor::quitWithoutSaving);
    onClick(quitMenu->findChild("QuitPanel/quitWithSaving"), quit, &QuitButtonEditor::quitWithSaving);
}

}  // namespace rubble
