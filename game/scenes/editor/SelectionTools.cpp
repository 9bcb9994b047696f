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
#include "game/scenes/editor/EditorParts.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

constexpr Vec2 kButton{115, 100};
constexpr float kGap = 8;
constexpr float kBarTop = -270;    // under the piece panel at the top
constexpr float kBarRight = -355;  // beside the tool column at the right edge

// The group operations, four a row, each button named after its operation.
constexpr const char* kOperations[][2] = {
    {"MoveLeft", "-X"},   {"MoveRight", "+X"},  {"MoveBack", "-Z"},         {"MoveForward", "+Z"},
    {"MoveUp", "Up"},     {"MoveDown", "Down"}, {"Turn", "Turn"},           {"Duplicate", "Copy"},
    {"MirrorX", "Mir X"}, {"MirrorZ", "Mir Z"}, {"DeleteSelection", "Del"}, {"clearSelection", "None"},
};
constexpr int kPerRow = 4;

// Column 0 to 3 from the left, `row` 0 down from the top of the block.
Place cell(int column, int row, int span = 1) {
    const float right = kBarRight - float(kPerRow - column - span) * (kButton.x + kGap);
    const float width = float(span) * kButton.x + float(span - 1) * kGap;
    return {{1, 1}, {1, 1}, {right, kBarTop - float(row) * (kButton.y + kGap)}, {width, kButton.y}};
}

}  // namespace

void buildSelectionTools(Engine& engine, EditorSceneObjects& objects) {
    GameObject* ui = objects.editorInterface.get();
    if (!ui) {
        engine.log().error("The selection tools need the editor interface");
        return;
    }
    captionButton(engine, *ui, "ToggleSelect", "Select: Off", cell(0, 0, 2));
    // Shown while select mode is on.
    GameObject& ops = engine.createObject("selectionBar", ui);
    ops.addComponent<RectTransform>().stretch();
    label(engine, ops, "selectionCount", cell(2, 0, 2), "0 selected", kFontSize, TextAlignment::MiddleCenter)
        .raycastTarget = false;
    for (int i = 0; i < int(std::size(kOperations)); ++i)
        captionButton(engine, ops, kOperations[i][0], kOperations[i][1], cell(i % kPerRow, 1 + i / kPerRow));
    objects.selectionBar = ops;
}

void wireSelectionTools(Engine& engine, EditorSceneObjects& objects) {
    GameObject* ui = objects.editorInterface.get();
    GameObject* holder = objects.pieceEditor.get();
    GameObject* bar = objects.selectionBar.get();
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
    GameObject* toggle = ui->findChild("ToggleSelect");
    selection.modeLabel = toggle->getComponentInChildren<Text>(true);

    const Ref<PieceSelection> target(&selection);
    auto bind = [&](GameObject* o, void (PieceSelection::*operation)()) {
        if (Button* b = o ? o->getComponent<Button>() : nullptr)
            b->onClick.addListener([target, operation] {
                if (PieceSelection* s = target.get()) (s->*operation)();
            });
    };
    bind(toggle, &PieceSelection::ToggleSelect);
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
    if (deleteButton* deleter = engine.findObjectOfType<deleteButton>()) placement.deleter = deleter;
}

}  // namespace rubble
