/*
 * Builds the editor's interface for placing pieces and connects it to the component that runs it,
 * in two separate steps. The first creates the canvas, the panels, the buttons and a bare holder
 * object, and records the main ones in the shared scene objects. The second adds the editor
 * component to that holder, finds the widgets again by name and hands them over. Object names are
 * therefore the link between both steps: a widget renamed in one place must be renamed in the
 * lookups and in the button table too. The second step also uses the preview anchor and the ground
 * grid from the scene objects, so these have to be created before it.
 */
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/GroundGrid.h"
#include "game/Scripts/LevelEditor/PieceEditor.h"
#include "game/scenes/editor/EditorParts.h"
#include "game/scenes/editor/EditorWidgets.h"
#include "game/scenes/widgets/ButtonBindings.h"

namespace rubble {

namespace {

using namespace widgets;
using namespace editor_widgets;

constexpr float kMargin = 20;
constexpr float kPosePanelWidth = 700;
constexpr float kPosePanelHeight = 680;
// 20 + 700 + 30 = 750. With its width of 810 the piece panel ends at 1560, exactly where the tool
// column starts on a 1920 wide screen (1920 - 20 - 340), so widening any of the three makes them
// overlap.
constexpr float kPiecePanelLeft = kMargin + kPosePanelWidth + 30;
constexpr float kPiecePanelWidth = 810;
constexpr float kHeaderHeight = 50;
constexpr float kToolWidth = 340;

// The ranges of the pose sliders: the preview's own clamps for x and z, the height up to 100, and the
// rotations over the whole span of the grid angles.
constexpr float kReach = 35;
constexpr float kMaxHeight = 100;
constexpr float kMaxAngle = 180;

// Like the pose rows, a header hangs from its panel's top left corner, `top` pixels down.
Place header(float top, float left = 20, float width = 400) {
    return {{0, 1}, {0, 1}, {left, -top}, {width, kHeaderHeight}};
}

// The preview piece's look: a translucent glowing blue, unmistakably not a placed piece.
std::shared_ptr<Material> previewMaterial() {
    // The alpha of 0.5 makes it translucent, and the emission gives the glow. Each call creates a
    // new material, so changing it touches no other object's look.
    auto m = std::make_shared<Material>("Preview", Color(0.3f, 0.75f, 1.0f, 0.5f));
    m->emission = 0.35f;
    m->smoothness = 0.6f;
    return m;
}

// Position (x and z with step buttons), height (with step buttons) and rotation (three angles).
void buildPosePanel(Engine& engine, GameObject& parent) {
    // The PoseRow that each call returns is dropped on purpose of the name lookup: wirePiecePanel
    // finds sliders, fields and step buttons by the names given here. Rows are 70 high and 80
    // apart within a group, and the last one ends at 590 + 70 = 660, which leaves 20 of the
    // panel's 680.
    GameObject& p = panel(engine, parent, "PosePanel",
                          {{0, 1}, {0, 1}, {kMargin, -kMargin}, {kPosePanelWidth, kPosePanelHeight}});
    label(engine, p, "positionHeader", header(15), "Position", kFontSize);
    poseRow(engine, p, 70, "X", "moveXSlider", "moveXInputField", -kReach, kReach, "minusMoveXButton",
            "plusMoveXButton");
    poseRow(engine, p, 150, "Z", "moveZSlider", "moveZInputField", -kReach, kReach, "minusMoveZButton",
            "plusMoveZButton");
    label(engine, p, "heightHeader", header(235), "Height", kFontSize);
    poseRow(engine, p, 290, "H", "heightSlider", "heightInputField", 0, kMaxHeight, "minusHeightButton",
            "plusHeightButton");
    label(engine, p, "rotationHeader", header(375), "Rotation", kFontSize);
    // No button names are given, so the rotation rows get no step buttons and their sliders take
    // up the free width.
    poseRow(engine, p, 430, "X", "rotationXSlider", "rotationXInputField", -kMaxAngle, kMaxAngle);
    poseRow(engine, p, 510, "Y", "rotationYSlider", "rotationYInputField", -kMaxAngle, kMaxAngle);
    poseRow(engine, p, 590, "Z", "rotationZSlider", "rotationZInputField", -kMaxAngle, kMaxAngle);
}

// The piece type and material, each a whole-number slider under its name, and the piece count.
void buildPieceChoice(Engine& engine, GameObject& parent) {
    GameObject& p = panel(engine, parent, "PiecePanel",
                          {{0, 1}, {0, 1}, {kPiecePanelLeft, -kMargin}, {kPiecePanelWidth, 240}});
    // Two columns of 405 each. A slider runs from 20 to 385 in its column, and the name above it
    // is right-aligned to the same end: 150 + 235 = 385.
    constexpr float kColumn = kPiecePanelWidth / 2;
    const Place sliderPlace{{0, 1}, {0, 1}, {20, -75}, {kColumn - 40, 70}};
    label(engine, p, "typeHeader", header(15, 20, 130), "Type", kFontSize);
    label(engine, p, "prefabNameText", header(15, 150, kColumn - 170), "", kFontSize,
          TextAlignment::MiddleRight);
    // The range is empty, 0 to 0, so the slider has a single value until its maximum is raised.
    slider(engine, p, "typeSlider", sliderPlace, 0, 0, true, 0);

    label(engine, p, "materialHeader", header(15, kColumn + 20, 170), "Material", kFontSize);
    label(engine, p, "materialText", header(15, kColumn + 190, kColumn - 210), "", kFontSize,
          TextAlignment::MiddleRight);
    // The same place moved one column to the right, so the material slider runs from 425 to 790.
    Place materialPlace = sliderPlace;
    materialPlace.position.x += kColumn;
    // Needs the variant with a handle picture, because wirePiecePanel calls handleOf on this
    // slider.
    sliderWithHandle(engine, p, "materialSlider", materialPlace, 0, 0, true, "materialHandleSprite");

    label(engine, p, "pieceCountHeader", header(170, 20, 200), "Pieces", kFontSize);
    label(engine, p, "pieceCountText", header(170, 220, 300), "0/600", kFontSize);
}

// Finds a widget by name at any depth below `root`, going through the children in order and
// returning the first hit, so names must be unique under the root. The result is null both when no
// object has the name and when the object found has no component of type T.
template <class T>
T* widgetOn(GameObject& root, const char* name) {
    GameObject* o = root.findChild(name);
    if (!o)
        for (GameObject* child : root.children())
            if (T* t = widgetOn<T>(*child, name)) return t;
    return o ? o->getComponent<T>() : nullptr;
}

// The editor's buttons, each named after the operation it calls.
constexpr widgets::ButtonBinding<PieceEditor> kPieceEditorButtons[] = {
    {"InstantiatePrefabAtPreviewPosition", &PieceEditor::InstantiatePrefabAtPreviewPosition},
    {"gridModeButton", &PieceEditor::ToggleGridMode},
    {"plusMoveXButton", &PieceEditor::OnPlusMoveXButtonClicked},
    {"minusMoveXButton", &PieceEditor::OnMinusMoveXButtonClicked},
    {"plusMoveZButton", &PieceEditor::OnPlusMoveZButtonClicked},
    {"minusMoveZButton", &PieceEditor::OnMinusMoveZButtonClicked},
    {"plusHeightButton", &PieceEditor::OnPlusHeightButtonClicked},
    {"minusHeightButton", &PieceEditor::OnMinusHeightButtonClicked},
};

}  // namespace

// Call before wirePiecePanel, which reads the editorInterface and pieceEditor set here.
void buildPiecePanel(Engine& engine, EditorSceneObjects& objects) {
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    objects.canvas = canvas;
    GameObject& ui = engine.createObject("EditorInterface", &canvas);
    // Stretched over the canvas, so that the panels inside can be anchored to the screen's corners
    // and edges.
    ui.addComponent<RectTransform>().stretch();
    objects.editorInterface = ui;

    buildPosePanel(engine, ui);
    buildPieceChoice(engine, ui);
    captionButton(engine, ui, "InstantiatePrefabAtPreviewPosition", "Place",
                  {{0.5f, 0}, {0.5f, 0}, {0, 30}, {420, 150}});

    // The tool column at the right edge, above the height and zoom joysticks; grid mode comes first and
    // the tools of the editor follow below it.
    GameObject& column =
        uiObject(engine, ui, "ToolColumn", {{1, 1}, {1, 1}, {-kMargin, -kMargin}, {kToolWidth, 770}});
    captionButton(engine, column, "gridModeButton", "Precise : On",
                  {{0, 1}, {0, 1}, {0, 0}, {kToolWidth, 110}});
    objects.toolColumn = column;

    // Only an empty holder for now; wirePiecePanel adds the component once there are widgets to
    // give it.
    objects.pieceEditor = engine.createObject("PieceEditor");
}

// Runs once, after buildPiecePanel and buildEditorWorld. Without the holder or the interface it
// logs an error and changes nothing. A single widget that is not found is not reported here: its
// field is simply set to null.
void wirePiecePanel(Engine& engine, EditorSceneObjects& objects) {
    GameObject* holder = objects.pieceEditor.get();
    GameObject* ui = objects.editorInterface.get();
    if (!holder || !ui) {
        engine.log().error("The piece panel was not built before it was wired");
        return;
    }
    PieceEditor& editor = holder->addComponent<PieceEditor>();
    editor.moveXSlider = widgetOn<Slider>(*ui, "moveXSlider");
    editor.moveZSlider = widgetOn<Slider>(*ui, "moveZSlider");
    editor.heightSlider = widgetOn<Slider>(*ui, "heightSlider");
    editor.rotationXSlider = widgetOn<Slider>(*ui, "rotationXSlider");
    editor.rotationYSlider = widgetOn<Slider>(*ui, "rotationYSlider");
    editor.rotationZSlider = widgetOn<Slider>(*ui, "rotationZSlider");
    editor.rotationXInputField = widgetOn<InputField>(*ui, "rotationXInputField");
    editor.rotationYInputField = widgetOn<InputField>(*ui, "rotationYInputField");
    editor.rotationZInputField = widgetOn<InputField>(*ui, "rotationZInputField");
    editor.moveXInputField = widgetOn<InputField>(*ui, "moveXInputField");
    editor.moveZInputField = widgetOn<InputField>(*ui, "moveZInputField");
    editor.heightInputField = widgetOn<InputField>(*ui, "heightInputField");
    editor.typeSlider = widgetOn<Slider>(*ui, "typeSlider");
    editor.materialSlider = widgetOn<Slider>(*ui, "materialSlider");
    editor.previsuMaterial = previewMaterial();
    // The check comes first because handleOf dereferences the slider's children without testing
    // them.
    if (Slider* material = editor.materialSlider.get()) editor.materialHandleSprite = &handleOf(*material);
    editor.piecePreview = objects.piecePreview;
    editor.prefabNameText = widgetOn<Text>(*ui, "prefabNameText");
    editor.materialText = widgetOn<Text>(*ui, "materialText");
    editor.pieceCountText = widgetOn<Text>(*ui, "pieceCountText");
    // Looked up by its path as an object, not as a Button component, so moving the button out of
    // ToolColumn breaks this line.
    editor.gridModeButton = ui->findChild("ToolColumn/gridModeButton");
    editor.plusMoveXButton = widgetOn<Button>(*ui, "plusMoveXButton");
    editor.minusMoveXButton = widgetOn<Button>(*ui, "minusMoveXButton");
    editor.plusMoveZButton = widgetOn<Button>(*ui, "plusMoveZButton");
    editor.minusMoveZButton = widgetOn<Button>(*ui, "minusMoveZButton");
    editor.plusHeightButton = widgetOn<Button>(*ui, "plusHeightButton");
    editor.minusHeightButton = widgetOn<Button>(*ui, "minusHeightButton");
    // Connects the clicks through the name table above; the Button fields set before this only
    // give the editor access to the buttons.
    widgets::bindButtonsByName(*ui, editor, kPieceEditorButtons);

    // The grid is optional: without it the panel is wired all the same. GridLines is the child
    // that buildGroundGrid puts the strips under, so the name must stay the same in both places.
    if (GameObject* grid = objects.groundGrid.get()) {
        GroundGrid& follower = grid->addComponent<GroundGrid>();
        follower.pieceEditor = &editor;
        follower.lines = grid->findChild("GridLines");
    }
}

}  // namespace rubble
