/*
 * Builds the select mode toggle and the bar of group operations, then connects them to
 * PieceSelection and adds DirectPlacement. The full order is buildPiecePanel, buildSelectionTools,
 * wirePiecePanel, wireSelectionTools: the build step needs the interface, wirePiecePanel reads the
 * bar made here, and the last step needs the PieceEditor that wirePiecePanel adds. Buttons and
 * operations meet by name, through kOperations on one side and the table in wireSelectionTools on
 * the other.
 */
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/DirectPlacement.h"
#include "game/Scripts/LevelEditor/EditorNotice.h"
#include "game/Scripts/LevelEditor/PieceEditor.h"
#include "game/Scripts/LevelEditor/PieceSelection.h"
#include "game/Scripts/LevelEditor/deleteButton.h"
#include "game/scenes/editor/EditorLayout.h"
#include "game/scenes/editor/EditorParts.h"
#include "game/scenes/editor/EditorWidgets.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

using namespace editor_layout;
using editor_widgets::stretchAcross;

constexpr Vec2 kButton{165, 130};

// The group operations, four a row, each button named after its operation.
constexpr const char* kOperations[][2] = {
    {"MoveLeft", "-X"},   {"MoveRight", "+X"},  {"MoveBack", "-Z"},         {"MoveForward", "+Z"},
    {"MoveUp", "Up"},     {"MoveDown", "Down"}, {"Turn", "Turn"},           {"Duplicate", "Copy"},
    {"MirrorX", "Mir X"}, {"MirrorZ", "Mir Z"}, {"DeleteSelection", "Del"}, {"clearSelection", "None"},
};
constexpr int kPerRow = 4;

// Column 0 to 3 from the left, `row` 0 down from the count at the top of the page; the columns share the
// page's width, whichever the orientation.
Place cell(int column, int row) {
    // The centre of the column as a share of the page's width: column 0 gives 0.125 and column 3
    // gives 0.875.
    const float along = (float(column) + 0.5f) / float(kPerRow);
    return {{along, 1}, {0.5f, 1}, {0, -70 - float(row) * kPitch}, kButton};
}

}  // namespace

void buildSelectionTools(Engine& engine, EditorSceneObjects& objects) {
    GameObject* ui = objects.editorInterface.get();
    if (!ui) {
        engine.log().error("The selection tools need the editor interface");
        return;
    }
    GameObject* column = objects.toolColumn.get();
    // Without a tool column the toggle goes straight onto the interface.
    captionButton(engine, column ? *column : *ui, "ToggleSelect", "Select: Off", toolCell(0, 3));
    // Shown while select mode is on, in the sheet's place (the sheet steps aside).
    GameObject& ops = panel(engine, *ui, "selectionBar", kPageLandscape);
    portrait(ops, kPagePortrait);
    Text& count = label(engine, ops, "selectionCount", pageRow(20, 10, 0, 50), "0 selected", kFontSize,
                        TextAlignment::MiddleCenter);
    // The count is only for reading, so it should not catch touches.
    count.raycastTarget = false;
    stretchAcross(count, 20, 20);
    // Fills the rows from left to right: entry 5, MoveDown, lands in column 1 of row 1, and the
    // twelve entries make three rows.
    for (int i = 0; i < int(std::size(kOperations)); ++i)
        captionButton(engine, ops, kOperations[i][0], kOperations[i][1], cell(i % kPerRow, i / kPerRow));
    objects.selectionBar = ops;
}

void wireSelectionTools(Engine& engine, EditorSceneObjects& objects) {
    GameObject* ui = objects.editorInterface.get();
    GameObject* holder = objects.pieceEditor.get();
    GameObject* bar = objects.selectionBar.get();
    // The holder alone is not enough: its PieceEditor exists only once wirePiecePanel has run.
    PieceEditor* editor = holder ? holder->getComponent<PieceEditor>() : nullptr;
    if (!ui || !bar || !editor) {
        engine.log().error("The selection tools were not built before they were wired");
        return;
    }
    PieceSelection& selection = holder->addComponent<PieceSelection>();
    selection.editor = editor;
    selection.toolbar = bar;
    selection.countLabel = bar->findChild("selectionCount")->getComponent<Text>();
    selection.outlineMaterial = std::make_shared<Material>("Selected", Color(1.0f, 0.8f, 0.1f, 0.45f));
    if (GameObject* notice = objects.notice.get()) selection.notice = notice->getComponent<EditorNotice>();
    GameObject* column = objects.toolColumn.get();
    GameObject* toggle = column ? column->findChild("ToggleSelect") : nullptr;
    // Leaving here means PieceSelection is already on the holder, but no button is bound and
    // DirectPlacement is not added.
    if (!toggle) {
        engine.log().error("Select mode's toggle is missing from the tool block");
        return;
    }
    selection.modeLabel = toggle->getComponentInChildren<Text>(true);

    // The listeners hold this Ref by value and test it at each click, so a click does nothing once
    // the Ref no longer yields a selection.
    const Ref<PieceSelection> target(&selection);
    // An object that is null or has no Button is passed over without a message.
    auto bind = [&](GameObject* o, void (PieceSelection::*operation)()) {
        if (Button* b = o ? o->getComponent<Button>() : nullptr)
            b->onClick.addListener([target, operation] {
                if (PieceSelection* s = target.get()) (s->*operation)();
            });
    };
    bind(toggle, &PieceSelection::ToggleSelect);
    // The names must match those in kOperations, but the order is free: Duplicate stands eighth
    // there and tenth here.
    const std::pair<const char*, void (PieceSelection::*)()> operations[] = {
        {"MoveLeft", &PieceSelection::MoveLeft},
        {"MoveRight", &PieceSelection::MoveRight},
        {"MoveBack", &PieceSelection::MoveBack},
        {"MoveForward", &PieceSelection::MoveForward},
        {"MoveUp", &PieceSelection::MoveUp},
        {"MoveDown", &PieceSelection::MoveDown},
        {"Turn", &PieceSelection::Turn},
        {"MirrorX", &PieceSelection::MirrorX},
        {"MirrorZ", &PieceSelection::MirrorZ},
        {"Duplicate", &PieceSelection::Duplicate},
        {"DeleteSelection", &PieceSelection::DeleteSelection},
        {"clearSelection", &PieceSelection::clearSelection},
    };
    for (const auto& [name, operation] : operations) bind(bar->findChild(name), operation);

    DirectPlacement& placement = holder->addComponent<DirectPlacement>();
    placement.editor = editor;
    placement.selection = &selection;
    // Searched for by type at this moment, so the delete button must already be in the scene to be
    // handed over.
    if (deleteButton* deleter = engine.findObjectOfType<deleteButton>()) placement.deleter = deleter;
}

}  // namespace rubble
