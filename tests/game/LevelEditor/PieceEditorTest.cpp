// The piece editor: its catalogue and preview, placement up to the piece limit, the pose controls with
// their chains of events, and grid mode.
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "tests/game/LevelEditor/EditorFixture.h"

namespace rubble {
namespace {

using testing::EditorFixture;

// Opens the editor, works its type, material and pose controls and compares sliders, text fields,
// preview and placed pieces. Sliders and fields drive each other, so one change can pass back and
// forth before a test reads the result. Most results are read straight after the call; a frame
// runs first where the piece counter, the destruction of an old preview or the ground grid has to
// catch up. The editor opens in grid mode, so tests that need fractional positions to be kept call
// precise first.
class PieceEditorTest : public EditorFixture {
  public:
    // The click toggles, so this expects grid mode to be on; a second call would switch it on
    // again and fail the assertion. The ASSERT leaves only this helper, and the calling test goes
    // on.
    void precise() {
        click("gridModeButton");
        ASSERT_FALSE(editor().gridModeEnabled);
    }
    std::string gridLabel() { return engine.find("gridModeButton")->getComponentInChildren<Text>()->text; }
    // Returns the address of the shared material, so comparisons ask for the very same instance
    // and not for an equal look. An object without a renderer gives null.
    static const Material* materialOf(const GameObject& o) {
        const auto* r = o.getComponent<MeshRenderer>();
        return r ? r->sharedMaterial().get() : nullptr;
    }
    static bool hasBody(const GameObject& o) { return o.getComponent<Rigidbody>() != nullptr; }
};

// Compares each axis by itself with a tolerance of 1e-4 for float rounding, so a failure names the
// axis and the others are still checked.
void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST_F(PieceEditorTest, OpensInGridModeOnTheFirstTemplateWithATranslucentPreviewThatIsNoPiece) {
    openEditor("e_Ball(Clone)//4//0.5//4//0//0//0//1//1//1//\n");
    PieceEditor& e = editor();
    EXPECT_TRUE(e.gridModeEnabled);
    EXPECT_EQ(gridLabel(), "Precise : Off");
    for (const char* name : {"plusMoveXButton", "minusMoveXButton", "plusMoveZButton", "minusMoveZButton",
                             "plusHeightButton", "minusHeightButton"})
        EXPECT_FALSE(button(name).interactable()) << name;

    // The catalogue in the store's order; the sliders span it.
    ASSERT_EQ(e.cubePrefabs.size(), 8u);
    EXPECT_EQ(e.cubePrefabs.front()->name(), "a_Rectangle");
    EXPECT_EQ(e.cubePrefabs.back()->name(), "h_Cube");
    ASSERT_EQ(e.cubeMaterials.size(), 8u);
    EXPECT_EQ(e.cubeMaterials.front()->name, "a_Wood");
    EXPECT_EQ(slider("typeSlider").maxValue(), 7);
    EXPECT_EQ(slider("materialSlider").maxValue(), 7);
    // The label leaves out the two characters that order the catalogue: a_Rectangle is shown as
    // Rectangle, a_Wood as Wood.
    EXPECT_EQ(text("prefabNameText"), "Rectangle");
    EXPECT_EQ(text("materialText"), "Wood");

    EXPECT_EQ(e.currentType, 0);
    GameObject& p = preview();
    EXPECT_EQ(p.tag(), "previewObject");
    EXPECT_EQ(p.name(), "a_Rectangle(Clone)");
    ASSERT_NE(materialOf(p), nullptr);
    EXPECT_EQ(materialOf(p), e.previsuMaterial.get());
    EXPECT_LT(materialOf(p)->color.w, 1.0f);
    EXPECT_FALSE(hasBody(p));
    // The preview keeps a collider though it has no body; rays can therefore hit it, which lets it
    // shield a piece behind it in delete mode.
    EXPECT_NE(p.getComponent<Collider>(), nullptr);
    expectNear(previewPosition(), {0, 1.5f, 0}, "an unrotated rectangle stands on the floor");

    // Only the loaded piece counts.
    frames(1);
    EXPECT_EQ(pieces().size(), 1u);
    EXPECT_EQ(text("pieceCountText"), "1/600");
}

TEST_F(PieceEditorTest, PlacesUpTo600PiecesAndNoMore) {
    openEditor(levelLines(599));
    place();
    frames(1);
    EXPECT_EQ(pieces().size(), 600u);
    EXPECT_EQ(text("pieceCountText"), "600/600");
    // This placement would repeat the pose of the one before, which is allowed elsewhere, so it is
    // the limit of 600 that refuses it.
    place();
    frames(1);
    EXPECT_EQ(pieces().size(), 600u);
    EXPECT_EQ(text("pieceCountText"), "600/600");
}

TEST_F(PieceEditorTest, APlacedPieceIsTheChosenTemplateAtThePreviewPoseWithTheChosenMaterialAndNoBody) {
    openEditor();
    precise();
    slider("typeSlider").setValue(3);
    slider("moveXSlider").setValue(2.25f);
    slider("moveZSlider").setValue(-4);
    slider("heightSlider").setValue(6.5f);
    slider("rotationYSlider").setValue(90);
    slider("materialSlider").setValue(6);
    place();
    place();  // twice without moving: two pieces at one spot
    ASSERT_EQ(pieces().size(), 2u);
    for (GameObject* piece : pieces()) {
        EXPECT_EQ(piece->name(), "d_LargeRectangle(Clone)");
        // Placed pieces stand at the root of the scene, so their position is a world position and
        // not one relative to a parent.
        EXPECT_EQ(piece->parent(), nullptr);
        expectNear(piece->transform().position(), {2.25f, 6.5f, -4}, "the preview's position");
        expectNear(toEuler(piece->transform().rotation()), {0, 90, 0}, "the preview's rotation");
        ASSERT_NE(materialOf(*piece), nullptr);
        EXPECT_EQ(materialOf(*piece)->name, "g_Gold");
        EXPECT_FALSE(hasBody(*piece));
        EXPECT_NE(piece->getComponent<Collider>(), nullptr);
    }
}

TEST_F(PieceEditorTest, TheMaterialTintsTheHandleOnlyAndIsLogged) {
    openEditor();
    slider("materialSlider").setValue(6);
    const Material& gold = *editor().cubeMaterials[6];
    const Color tint = editor().materialHandleSprite->color;
    // Red, green and blue come from the material, while alpha is fixed at 1 whatever the
    // material's own alpha is.
    EXPECT_EQ(tint, Color(gold.color.x, gold.color.y, gold.color.z, 1));
    EXPECT_EQ(text("materialText"), "Gold");
    EXPECT_TRUE(engine.log().contains("g_Gold"));
    // The chosen material goes to placed pieces only; the preview keeps its translucent one.
    EXPECT_EQ(materialOf(preview()), editor().previsuMaterial.get());
}

TEST_F(PieceEditorTest, ATypeChangeMakesANewPreviewWhereTheOldOneWas) {
    openEditor();
    precise();
    slider("moveXSlider").setValue(3);
    slider("moveZSlider").setValue(-2);
    slider("heightSlider").setValue(4);
    slider("rotationYSlider").setValue(30);
    // Taken before the type changes: the reference turns false once its object is destroyed, where
    // a plain pointer would dangle.
    const ObjectRef old = editor().currentPiece;
    const Vec3 where = previewPosition();
    const Quat turn = preview().transform().rotation();

    slider("typeSlider").setValue(4);
    EXPECT_EQ(editor().currentType, 4);
    EXPECT_EQ(preview().name(), "e_Ball(Clone)");
    EXPECT_EQ(text("prefabNameText"), "Ball");
    expectNear(previewPosition(), where, "same place");
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(preview().transform().rotation(), turn)), 1, 1e-5);
    frames(1);
    EXPECT_FALSE(old) << "the old preview is destroyed";
    EXPECT_EQ(engine.findGameObjectsWithTag("previewObject").size(), 1u);
}

TEST_F(PieceEditorTest, TheTypeSliderRoundsHalfToEven) {
    openEditor();
    Slider& type = slider("typeSlider");
    type.setWholeNumbers(false);  // so that the editor's own rounding is what decides
    // Rounding halves up would turn 2.5 into 3 and 0.5 into 1. Half to even gives 2 and 0, while
    // 3.5 becomes 4 either way.
    for (auto [value, expected] : {std::pair{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {6.4f, 6}}) {
        type.setValue(value);
        EXPECT_EQ(editor().currentType, expected) << value;
    }
}

// The lowest height of an unrotated piece, and of a piece turned about any one axis.
TEST_F(PieceEditorTest, AnUnrotatedPieceStaysAboveItsMinimumHeightATurnedOneGoesDownTo0) {
    openEditor();
    struct Case {
        int type;
        float minimum;
    };
    for (Case c : {Case{0, 1.5f}, Case{1, 2}, Case{2, 0.5f}, Case{4, 0.5f}, Case{5, 0}, Case{7, 0}}) {
        slider("typeSlider").setValue(float(c.type));
        // The height slider is not touched, so what shows is the minimum of the type itself: 1.5
        // for type 0 and 0 for types 5 and 7.
        EXPECT_NEAR(previewPosition().y, c.minimum, 1e-6) << c.type;
    }
    slider("typeSlider").setValue(0);
    // One axis at a time, each set back to 0 before the next. The return from 0 to 1.5 shows that
    // the minimum is worked out anew from the rotation at every change. 45 is a grid angle, so
    // grid mode leaves it as it is.
    for (const char* axis : {"rotationXSlider", "rotationYSlider", "rotationZSlider"}) {
        slider(axis).setValue(45);
        EXPECT_EQ(previewPosition().y, 0) << axis;
        slider(axis).setValue(0);
        EXPECT_EQ(previewPosition().y, 1.5f) << axis;
    }
}

TEST_F(PieceEditorTest, ThePreviewStaysInsideTheBuildAreaWhateverTheSliderRanges) {
    openEditor();
    precise();
    // The ranges are widened so that the sliders let such values through and the limit under test
    // is the preview's own: 120 becomes 100, -50 becomes -35 and 50 becomes 35.
    slider("heightSlider").setRange(-10, 200);
    slider("moveXSlider").setRange(-100, 100);
    slider("moveZSlider").setRange(-100, 100);
    slider("heightSlider").setValue(120);
    slider("moveXSlider").setValue(-50);
    slider("moveZSlider").setValue(50);
    expectNear(previewPosition(), {-35, 100, 35}, "clamped");
    slider("heightSlider").setValue(-5);
    // The lower limit is the rectangle's minimum of 1.5 and not 0, because the piece is still
    // unrotated.
    EXPECT_EQ(previewPosition().y, 1.5f);
}

TEST_F(PieceEditorTest, GridAnglesTakeTheNearestAndOnATieTheLowerOne) {
    struct Case {
        float value, angle;
    };
    // 22.5 lies halfway between 0 and 45 and gives 0; -22.5 lies halfway between -45 and 0 and
    // gives -45, so a tie goes to the lower angle and not to the one nearer zero. Values beyond
    // the ends stop there: 200 gives 180.
    const Case cases[] = {{22.5f, 0},   {-22.5f, -45}, {67.5f, 45},  {100, 90}, {170, 180},
                          {-170, -180}, {200, 180},    {-200, -180}, {0, 0},    {134, 135}};
    openEditor();
    Slider& rotation = slider("rotationXSlider");
    // Wide enough for the slider to hold 200 and -200, so that the function and not the slider's
    // range limits them.
    rotation.setRange(-360, 360);
    for (const Case& c : cases) {
        // With a null slider the function only returns the angle; with a slider it also writes the
        // angle back to it.
        EXPECT_EQ(PieceEditor::RestrictToGridAngles(c.value, nullptr), c.angle) << c.value;
        EXPECT_EQ(PieceEditor::RestrictToGridAngles(c.value, &rotation), c.angle) << c.value;
        EXPECT_EQ(rotation.value(), c.angle) << c.value;
    }
}

TEST_F(PieceEditorTest, InGridModeThePreviewStandsOnWholeUnitsRoundedHalfToEven) {
    openEditor();
    struct Case {
        float height, shown;
    };
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{7.25f, 7}}) {
        // Set quietly, then refreshed by a change of another control, so that the slider keeps the half.
        slider("heightSlider").setValueWithoutNotify(c.height);
        // Adding 1 makes each pass a real change, which raises the event that refreshes the
        // preview.
        slider("moveXSlider").setValue(slider("moveXSlider").value() + 1);
        // The rounding happens on the way to the preview: the slider still holds 2.5 while the
        // preview stands at 2.
        EXPECT_EQ(slider("heightSlider").value(), c.height);
        EXPECT_EQ(previewPosition().y, c.shown) << c.height;
    }
}

TEST_F(PieceEditorTest, SwitchingGridModeOnRoundsThePositionsAndLeavesTheAnglesUntilTheyMove) {
    openEditor();
    precise();
    EXPECT_EQ(gridLabel(), "Precise : On");
    EXPECT_TRUE(button("plusMoveXButton").interactable());
    slider("moveXSlider").setValue(2.5f);
    slider("moveZSlider").setValue(-1.5f);
    slider("heightSlider").setValue(3.5f);
    slider("rotationYSlider").setValue(30);

    click("gridModeButton");
    EXPECT_TRUE(editor().gridModeEnabled);
    // Halves go to the even neighbour here too: 2.5 becomes 2, -1.5 becomes -2 and 3.5 becomes 4.
    EXPECT_EQ(slider("moveXSlider").value(), 2);
    EXPECT_EQ(field("moveXInputField").text(), "2");
    EXPECT_EQ(slider("moveZSlider").value(), -2);
    EXPECT_EQ(slider("heightSlider").value(), 4);
    EXPECT_EQ(slider("rotationYSlider").value(), 30);
    EXPECT_EQ(field("rotationYInputField").text(), "30");
    EXPECT_FALSE(button("minusHeightButton").interactable());

    slider("rotationYSlider").setValue(31);  // its next change snaps it
    // 31 is 14 away from 45 and 31 away from 0. The 30 before it was left alone because switching
    // the mode does not touch the angles.
    EXPECT_EQ(slider("rotationYSlider").value(), 45);
    EXPECT_EQ(field("rotationYInputField").text(), "45");
}

TEST_F(PieceEditorTest, StepButtonsMoveAQuarterUnitUpToTheSliderEnds) {
    openEditor();
    precise();
    slider("moveXSlider").setValue(1);
    for (int i = 0; i < 3; ++i) click("plusMoveXButton");
    // Three steps of 0.25 from 1. Quarters are exact in binary, so the floats can be compared for
    // equality.
    EXPECT_EQ(slider("moveXSlider").value(), 1.75f);
    EXPECT_EQ(field("moveXInputField").text(), "1.75");
    EXPECT_EQ(previewPosition().x, 1.75f);

    slider("heightSlider").setValue(100);
    click("plusHeightButton");
    EXPECT_EQ(slider("heightSlider").value(), 100);
    EXPECT_EQ(field("heightInputField").text(), "100");
    click("minusHeightButton");
    // One step below 100: the press at the end of the range stored no surplus that would first
    // have to be undone.
    EXPECT_EQ(slider("heightSlider").value(), 99.75f);
    slider("moveZSlider").setValue(-35);
    click("minusMoveZButton");
    EXPECT_EQ(slider("moveZSlider").value(), -35);
}

TEST_F(PieceEditorTest, TextThatIsNoNumberChangesNothing) {
    openEditor();
    precise();
    slider("moveXSlider").setValue(4);
    const Vec3 before = previewPosition();
    field("moveXInputField").setText("abc");
    // The text stays as typed instead of going back to the last number; only the slider and the
    // preview ignore it.
    EXPECT_EQ(field("moveXInputField").text(), "abc");
    EXPECT_EQ(slider("moveXSlider").value(), 4);
    EXPECT_EQ(previewPosition(), before);
    field("moveXInputField").setText("-7.5");
    EXPECT_EQ(slider("moveXSlider").value(), -7.5f);
    EXPECT_EQ(previewPosition().x, -7.5f);
}

TEST_F(PieceEditorTest, InGridModeADraggedSliderAndATypedTextSnapThroughTheirChains) {
    openEditor();
    Slider& x = slider("moveXSlider");
    // Makes the field show 2 first, so that the 3 that follows is a change of its text and sets
    // off the chain.
    x.setValue(2);
    ASSERT_EQ(field("moveXInputField").text(), "2");
    x.setValue(3.4f);  // the field shows 3, which sets the slider to 3, which writes 3 again: the end
    EXPECT_EQ(x.value(), 3);
    EXPECT_EQ(field("moveXInputField").text(), "3");
    EXPECT_EQ(previewPosition().x, 3);

    x.setValue(3.2f);  // the field already shows 3: the chain stops and the slider stays
    EXPECT_EQ(x.value(), 3.2f);
    EXPECT_EQ(field("moveXInputField").text(), "3");
    EXPECT_EQ(previewPosition().x, 3);

    field("moveXInputField").setText("80");  // beyond the range: clamped, and the clamp is written back
    EXPECT_EQ(x.value(), 35);
    EXPECT_EQ(field("moveXInputField").text(), "35");

    field("rotationZInputField").setText("50");
    // 50 is 5 away from 45 and 40 away from 90; the snapped angle is then written back over the
    // typed text.
    EXPECT_EQ(slider("rotationZSlider").value(), 45);
    EXPECT_EQ(field("rotationZInputField").text(), "45");
}

TEST_F(PieceEditorTest, AValueTypedKeyByKeyIsSnappedAtEachKey) {
    openEditor();
    InputField& f = field("rotationXInputField");
    f.activateInputField();
    f.typeKeys("5");
    // 5 is nearest to 0, and the field is rewritten before another key can follow. A 50 set as one
    // text gives 45 instead, as the test above shows.
    EXPECT_EQ(f.text(), "0");
    EXPECT_EQ(slider("rotationXSlider").value(), 0);
}

TEST_F(PieceEditorTest, TheGroundGridShowsInGridModeOnly) {
    openEditor();
    // The pointer is taken while the grid is showing and kept, so the object can still be asked
    // for its state once it is hidden.
    GameObject* lines = engine.find("GridLines");
    ASSERT_NE(lines, nullptr);
    frames(1);
    EXPECT_TRUE(lines->activeInHierarchy());
    click("gridModeButton");
    frames(1);
    EXPECT_FALSE(lines->activeSelf());
    click("gridModeButton");
    frames(1);
    EXPECT_TRUE(lines->activeInHierarchy());
}

}  // namespace
}  // namespace rubble
