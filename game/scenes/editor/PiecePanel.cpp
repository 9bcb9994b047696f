/*
 * Builds the level editor's piece sheet and later connects it to its scripts. buildPiecePanel
 * creates the canvas, the tabs, the three pages, the piece count, the Place button and the tool
 * block, and leaves what later steps need in EditorSceneObjects. wirePiecePanel then finds those
 * widgets again by name, so the strings in the two halves must match. Between the two calls the
 * selection bar, the piece preview and the ground grid have to be entered in EditorSceneObjects,
 * because the wiring reads them there. PieceEditor receives the widgets, EditorSheet the tabs with
 * their pages, and GroundGrid the editor it follows.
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
#include "game/Scripts/LevelEditor/EditorSheet.h"
#include "game/Scripts/LevelEditor/GroundGrid.h"
#include "game/Scripts/LevelEditor/PieceEditor.h"
#include "game/scenes/editor/EditorLayout.h"
#include "game/scenes/editor/EditorParts.h"
#include "game/scenes/editor/EditorWidgets.h"
#include "game/scenes/widgets/ButtonBindings.h"

namespace rubble {

namespace {

using namespace widgets;
using namespace editor_widgets;

using namespace editor_layout;

constexpr float kHeaderHeight = 50;

// The ranges of the pose sliders: the preview's own clamps for x and z, the height up to 100, and the
// rotations over the whole span of the grid angles.
constexpr float kReach = 35;
constexpr float kMaxHeight = 100;
constexpr float kMaxAngle = 180;

// Callers that pass a width of 0 wrap the label in stretchAcross, so the width given here does not
// settle its size.
Place header(float top, float left = 20, float width = 400) {
    return pageRow(left, top, width, kHeaderHeight);
}

// One page of the sheet: a panel on the page rectangle, shown while its tab is chosen.
GameObject& page(Engine& engine, GameObject& parent, const char* name) {
    // The page is made with its landscape rectangle and then given a second one for portrait. The
    // name matters: wirePiecePanel finds the page by it to pair it with a tab.
    GameObject& p = panel(engine, parent, name, kPageLandscape);
    portrait(p, kPagePortrait);
    return p;
}

// The preview piece's look: a translucent glowing blue, unmistakably not a placed piece.
std::shared_ptr<Material> previewMaterial() {
    auto m = std::make_shared<Material>("Preview", Color(0.3f, 0.75f, 1.0f, 0.5f));
    m->emission = 0.35f;
    m->smoothness = 0.6f;
    return m;
}

// Position (x and z with step buttons) and height (with step buttons).
void buildPosePage(Engine& engine, GameObject& parent) {
    // The slider, field and button names are the only link to PieceEditor. Change one here and its
    // lookup in wirePiecePanel, or its entry in kPieceEditorButtons, must change too.
    GameObject& p = page(engine, parent, "PosePanel");
    label(engine, p, "positionHeader", header(10), "Position", kFontSize);
    poseRow(engine, p, 60, "X", "moveXSlider", "moveXInputField", -kReach, kReach, "minusMoveXButton",
            "plusMoveXButton");
    poseRow(engine, p, 60 + kPitch, "Z", "moveZSlider", "moveZInputField", -kReach, kReach,
            "minusMoveZButton", "plusMoveZButton");
    label(engine, p, "heightHeader", header(340), "Height", kFontSize);
    // Unlike x and z, which run from -35 to 35, the height starts at 0, so the slider cannot ask
    // for a place below it.
    poseRow(engine, p, 400, "H", "heightSlider", "heightInputField", 0, kMaxHeight, "minusHeightButton",
            "plusHeightButton");
}

// The three angles.
void buildRotationPage(Engine& engine, GameObject& parent) {
    GameObject& p = page(engine, parent, "RotationPanel");
    label(engine, p, "rotationHeader", header(10), "Rotation", kFontSize);
    // The rotation rows name no step buttons, and kPieceEditorButtons has no operations for them:
    // an angle is set by its slider or its field.
    poseRow(engine, p, 60, "X", "rotationXSlider", "rotationXInputField", -kMaxAngle, kMaxAngle);
    poseRow(engine, p, 60 + kPitch, "Y", "rotationYSlider", "rotationYInputField", -kMaxAngle, kMaxAngle);
    poseRow(engine, p, 60 + 2 * kPitch, "Z", "rotationZSlider", "rotationZInputField", -kMaxAngle, kMaxAngle);
}

// The piece type and material, each a whole-number slider under its name, and the piece count.
void buildPiecePage(Engine& engine, GameObject& parent) {
    GameObject& p = page(engine, parent, "PiecePanel");
    constexpr float kEdge = 20;
    label(engine, p, "typeHeader", header(10, kEdge, 130), "Type", kFontSize);
    // Left empty here; PieceEditor is given this text as prefabNameText in the wiring.
    stretchAcross(
        label(engine, p, "prefabNameText", header(10, 150, 0), "", kFontSize, TextAlignment::MiddleRight),
        150, kEdge);
    // Both ends of the range are built as 0, and neither the build nor the wiring step here sets
    // another.
    stretchAcross(slider(engine, p, "typeSlider", pageRow(kEdge, 70, 0, 110), 0, 0, true, 0), kEdge, kEdge);

    label(engine, p, "materialHeader", header(210, kEdge, 170), "Material", kFontSize);
    stretchAcross(
        label(engine, p, "materialText", header(210, 190, 0), "", kFontSize, TextAlignment::MiddleRight), 190,
        kEdge);
    // Built with a named handle because the wiring also hands this slider's handle to PieceEditor
    // as materialHandleSprite.
    stretchAcross(sliderWithHandle(engine, p, "materialSlider", pageRow(kEdge, 270, 0, 110), 0, 0, true,
                                   "materialHandleSprite"),
                  kEdge, kEdge);
}

// The piece count, under the sheet in landscape and over its tabs in portrait: shown whatever the page,
// and in select mode too.
void buildPieceCount(Engine& engine, GameObject& parent) {
    // Hung from the top left corner: the page's own position, less the page height, less a gap of
    // 5.
    GameObject& count = uiObject(engine, parent, "PieceCount",
                                 {{0, 1},
                                  {0, 1},
                                  kPageLandscape.position - Vec2(0, kPageSize.y + 5),
                                  {kLandscapePageSize.x, kHeaderHeight}});
    // Measured up from the bottom of the screen: the page's bottom and height, a gap of 10, the
    // row of tabs, then another 10. The first three terms are the portrait position in
    // buildSheetTabs, so a change to one must be made in the other.
    portrait(count, {{0.5f, 0},
                     {0.5f, 0},
                     {0, kPortraitPageBottom + kPageSize.y + 10 + kPortraitTab.y + 10},
                     {kPageSize.x, kHeaderHeight}});
    label(engine, count, "pieceCountHeader", header(0, 20, 200), "Pieces", kFontSize);
    label(engine, count, "pieceCountText", header(0, 220, 300), "0/600", kFontSize);
}

// The tabs that choose the sheet's page: a column beside the page in landscape, a row above it in
// portrait.
void buildSheetTabs(Engine& engine, GameObject& parent) {
    // Tall enough for three tabs: the third starts 2 * kPitch down and adds its own height.
    const Vec2 column{kLandscapeTab.x, 2 * kPitch + kLandscapeTab.y};
    GameObject& tabs = uiObject(engine, parent, "SheetTabs", {{0, 1}, {0, 1}, {kMargin, -kMargin}, column});
    portrait(
        tabs,
        {{0.5f, 0}, {0.5f, 0}, {0, kPortraitPageBottom + kPageSize.y + 10}, {kPageSize.x, kPortraitTab.y}});
    // The order here only sets where the tabs stand. Which page a tab opens is decided in
    // wirePiecePanel, which finds the tabs by the first name of each pair.
    const char* names[][2] = {{"pieceTab", "Piece"}, {"poseTab", "Move"}, {"rotationTab", "Turn"}};
    for (int i = 0; i < 3; ++i) {
        Button& tab = captionButton(engine, tabs, names[i][0], names[i][1],
                                    {{0, 1}, {0, 1}, {0, -float(i) * kPitch}, kLandscapeTab});
        // The 15 is the gap between tabs, so their left edges lie at 0, one tab width + 15, and
        // two tab widths + 30.
        portrait(tab, {{0, 1}, {0, 1}, {float(i) * (kPortraitTab.x + 15), 0}, kPortraitTab});
    }
}

// Searches depth first: the object itself is asked for the name, and only when it has none are its
// children tried in order. An object with the right name but no T ends the search of its branch
// with null, and the search goes on with the next sibling. The first hit wins, so widget names
// should be unique across the pages.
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

// Must run before buildSelectionTools, which needs the interface and puts its toggle in the tool
// column, and before wirePiecePanel.
void buildPiecePanel(Engine& engine, EditorSceneObjects& objects) {
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    objects.canvas = canvas;
    GameObject& ui = engine.createObject("EditorInterface", &canvas);
    ui.addComponent<RectTransform>().stretch();
    objects.editorInterface = ui;

    buildSheetTabs(engine, ui);
    buildPiecePage(engine, ui);
    buildPosePage(engine, ui);
    buildRotationPage(engine, ui);
    buildPieceCount(engine, ui);
    Button& place = captionButton(engine, ui, "InstantiatePrefabAtPreviewPosition", "Place",
                                  {{0.5f, 0}, {0.5f, 0}, {0, 30}, {420, 150}});
    portrait(place, {{0.5f, 0}, {0.5f, 0}, {0, kPortraitPlaceBottom}, {420, 150}});

    // The tool block at the top right, above the height and zoom joysticks; grid mode comes first and
    // the tools of the editor follow.
    GameObject& column =
        uiObject(engine, ui, "ToolColumn", {{1, 1}, {1, 1}, {-kMargin, -kMargin}, kToolBlock});
    // Cell (0, 0) is taken here; buildSelectionTools puts ToggleSelect in cell (0, 3) of the same
    // block.
    captionButton(engine, column, "gridModeButton", "Precise : On", toolCell(0, 0));
    objects.toolColumn = column;

    // Made without a parent, so it is not part of the canvas. It stays without a PieceEditor
    // component until wirePiecePanel adds one.
    objects.pieceEditor = engine.createObject("PieceEditor");
}

// Call it once, after the build steps: each call adds another PieceEditor and EditorSheet to the
// holder. It must also come before wireSelectionTools, which looks for the PieceEditor added here.
void wirePiecePanel(Engine& engine, EditorSceneObjects& objects) {
    GameObject* holder = objects.pieceEditor.get();
    GameObject* ui = objects.editorInterface.get();
    // Both objects come from buildPiecePanel. Without either, the error is logged and no component
    // is added.
    if (!holder || !ui) {
        engine.log().error("The piece panel was not built before it was wired");
        return;
    }
    PieceEditor& editor = holder->addComponent<PieceEditor>();
    // widgetOn returns null for a name it cannot find and nothing is logged, so a misspelt name in
    // this list shows only as an empty member of the editor.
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
    // handleOf takes a reference, so the slider has to be there before it can be asked for its
    // handle.
    if (Slider* material = editor.materialSlider.get()) editor.materialHandleSprite = &handleOf(*material);
    editor.piecePreview = objects.piecePreview;
    editor.prefabNameText = widgetOn<Text>(*ui, "prefabNameText");
    editor.materialText = widgetOn<Text>(*ui, "materialText");
    editor.pieceCountText = widgetOn<Text>(*ui, "pieceCountText");
    // Found by its path under the interface, and kept as an object rather than as a Button
    // component.
    editor.gridModeButton = ui->findChild("ToolColumn/gridModeButton");
    editor.plusMoveXButton = widgetOn<Button>(*ui, "plusMoveXButton");
    editor.minusMoveXButton = widgetOn<Button>(*ui, "minusMoveXButton");
    editor.plusMoveZButton = widgetOn<Button>(*ui, "plusMoveZButton");
    editor.minusMoveZButton = widgetOn<Button>(*ui, "minusMoveZButton");
    editor.plusHeightButton = widgetOn<Button>(*ui, "plusHeightButton");
    editor.minusHeightButton = widgetOn<Button>(*ui, "minusHeightButton");
    // Matches the table's names against the buttons under the interface, so the Place button and
    // the grid mode button are reached as well as the step buttons on the pose page.
    widgets::bindButtonsByName(*ui, editor, kPieceEditorButtons);

    EditorSheet& sheet = holder->addComponent<EditorSheet>();
    sheet.tabStrip = ui->findChild("SheetTabs");
    // Each page is entered with its tab and no content. The contents are filled in below by index,
    // so the two orders must agree: poseTab is entry 1 and gets PosePanel.
    for (const char* name : {"pieceTab", "poseTab", "rotationTab"})
        sheet.pages.push_back({widgetOn<Button>(*ui, name), {}});
    sheet.pages[0].content = ui->findChild("PiecePanel");
    sheet.pages[1].content = ui->findChild("PosePanel");
    sheet.pages[2].content = ui->findChild("RotationPanel");
    // buildSelectionTools must have set this by now; if it runs later, the sheet does not learn of
    // the bar.
    sheet.selectionBar = objects.selectionBar;
    sheet.idleTabColor = kIdleTabColor;

    // The grid is optional: without one the panel is wired all the same and no GroundGrid is
    // added.
    if (GameObject* grid = objects.groundGrid.get()) {
        GroundGrid& follower = grid->addComponent<GroundGrid>();
        follower.pieceEditor = &editor;
        follower.lines = grid->findChild("GridLines");
    }
}

}  // namespace rubble
