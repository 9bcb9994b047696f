// The editor's building tools: placing by tapping the scene, the selection and its group operations, the
// piece limit for every way of adding, undo and redo over every kind of edit, and a tower built with them.
#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/Scripts/LevelEditor/DirectPlacement.h"
#include "game/Scripts/LevelEditor/EditHistory.h"
#include "game/Scripts/LevelEditor/PieceSelection.h"
#include "game/Scripts/LevelEditor/SaveLevelToTXT.h"
#include "game/level/LevelFileFormat.h"
#include "tests/game/LevelEditor/EditorFixture.h"

namespace rubble {
namespace {

using testing::EditorFixture;

constexpr int kFinger = 5;

std::string cube(float x, float y, float z) {
    return "h_Cube(Clone)//" + formatNumber(x) + "//" + formatNumber(y) + "//" + formatNumber(z) +
           "//0//0//0//1//1//1//b_Stone\n";
}

class BuilderTools : public EditorFixture {
  public:
    PieceSelection& selection() { return *engine.findObjectOfType<PieceSelection>(); }
    EditHistory& history() { return *engine.findObjectOfType<EditHistory>(); }
    Vec2 screenOf(Vec3 world) { return Vec2(Camera::main(engine)->worldToScreenPoint(world)); }
    void tap(Vec2 at) {
        Input::of(engine).fingerDown(kFinger, at.x, at.y);
        frames(1);
        Input::of(engine).fingerUp(kFinger);
        frames(2);
    }
    void drag(Vec2 from, Vec2 to) {
        Input& in = Input::of(engine);
        in.fingerDown(kFinger, from.x, from.y);
        frames(1);
        for (int i = 1; i <= 4; ++i) {
            const Vec2 p = from + (to - from) * (float(i) / 4);
            in.fingerMove(kFinger, p.x, p.y);
            frames(1);
        }
        in.fingerUp(kFinger);
        frames(2);
    }
    // The level as the writer would save it now.
    std::string saved() {
        SaveLevelToTXT* writer = engine.findObjectOfType<SaveLevelToTXT>();
        EXPECT_TRUE(writer->saveLevel("snapshot"));
        return readDataFile("snapshot");
    }
    static std::vector<LevelLine> linesOf(const std::string& text) {
        std::vector<LevelLine> out;
        std::string_view rest = text, line;
        const NumberFormat format;
        while (levelfile::nextLine(rest, line)) {
            LevelLine piece;
            EXPECT_EQ(levelfile::parseLine(line, format, piece), levelfile::ParseResult::Piece) << line;
            out.push_back(piece);
        }
        return out;
    }
    float sliderValue(const char* name) { return slider(name).value(); }
};

void expectNear(Vec3 a, Vec3 b, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(BuilderTools, ATapOnTheFloorOrAFaceMovesThePreviewThereAndTheSlidersFollow) {
    openEditor(cube(3, 0.5f, 2));
    frames(2);
    // Grid mode: whole units (on open floor in front, clear of the sheet at the top left).
    tap(screenOf({-4.2f, 0, -3.1f}));
    EXPECT_EQ(sliderValue("moveXSlider"), -4);
    EXPECT_EQ(sliderValue("moveZSlider"), -3);
    EXPECT_EQ(field("moveXInputField").text(), "-4");
    // Precise mode: on the top face of the piece, standing on it.
    click("gridModeButton");
    slider("typeSlider").setValue(7);  // a cube preview, one unit tall
    frames(2);
    tap(screenOf({3.1f, 1, 2.2f}));
    expectNear(previewPosition(), {3.1f, 1.5f, 2.2f}, "on the piece's top face", 0.05f);
    EXPECT_NEAR(sliderValue("heightSlider"), 1.5f, 0.05f);
    // A drag that begins on the preview carries it over the floor.
    frames(2);
    drag(screenOf(previewPosition()), screenOf({-2, 1.5f, -3}));
    expectNear(previewPosition(), {-2, 1.5f, -3}, "dragged", 0.05f);
    EXPECT_NEAR(sliderValue("moveXSlider"), -2, 0.05f);
    EXPECT_EQ(pieces().size(), 1u) << "moving the preview adds nothing";
}

TEST_F(BuilderTools, SelectModeTapsAddAndRemoveAndABoxTakesEveryPieceInside) {
    openEditor(cube(-3, 0.5f, 0) + cube(0, 0.5f, 0) + cube(3, 0.5f, 0) + cube(0, 0.5f, 6));
    frames(2);
    click("ToggleSelect");
    EXPECT_EQ(engine.find("ToggleSelect")->getComponentInChildren<Text>()->text, "Select: On");
    const std::vector<GameObject*> all = pieces();
    tap(screenOf(all[0]->transform().position()));
    tap(screenOf(all[1]->transform().position()));
    EXPECT_EQ(selection().selection().size(), 2u);
    EXPECT_EQ(text("selectionCount"), "2 selected");
    tap(screenOf(all[0]->transform().position()));  // a second tap takes it out
    EXPECT_EQ(selection().selection(), (std::vector<GameObject*>{all[1]}));
    EXPECT_EQ(pieces().size(), 4u) << "selecting neither places nor deletes";

    click("clearSelection");
    drag(screenOf({-4.5f, 0.5f, -1.5f}), screenOf({4.5f, 0.5f, 1.5f}));
    EXPECT_EQ(selection().selection(), (std::vector<GameObject*>{all[0], all[1], all[2]}));
    click("ToggleSelect");  // leaving select mode lets go of the selection
    EXPECT_TRUE(selection().selection().empty());
}

TEST_F(BuilderTools, TheSelectionMovesTurnsMirrorsAndDeletesAsOne) {
    openEditor(cube(1, 0.5f, 0) + cube(3, 0.5f, 0) + cube(3, 1.5f, 2));
    frames(2);
    click("ToggleSelect");
    for (GameObject* p : pieces()) selection().select(*p);
    auto positions = [&] {
        std::vector<Vec3> out;
        for (GameObject* p : pieces()) out.push_back(p->transform().position());
        return out;
    };
    click("MoveRight");
    click("MoveForward");
    click("MoveUp");
    EXPECT_EQ(positions(), (std::vector<Vec3>{{2, 1.5f, 1}, {4, 1.5f, 1}, {4, 2.5f, 3}}));
    click("MirrorX");  // about the centre x = 10/3
    expectNear(positions()[0], {14.0f / 3 + 0.0f, 1.5f, 1}, "mirrored across x");
    click("MirrorX");
    click("Turn");
    click("Turn");  // 90 degrees about the centre
    const Vec3 c(10.0f / 3, 11.0f / 6, 5.0f / 3);
    expectNear(positions()[0], c + fromEuler(0, 90, 0) * (Vec3(2, 1.5f, 1) - c), "turned about the centre");
    EXPECT_LT(angleBetween(pieces()[0]->transform().rotation(), fromEuler(0, 90, 0)), 1e-3f);
    click("DeleteSelection");
    frames(1);
    EXPECT_TRUE(pieces().empty());
}

// Every way of adding keeps to 600: a copy of 50 with 580 placed adds 20 and says so.
TEST_F(BuilderTools, ADuplicateStopsAtTheLimitAndSaysHowManyItAdded) {
    std::string level;
    for (int i = 0; i < 580; ++i) level += cube(float(i % 29 - 14), 0.5f, float(i / 29 - 10));
    openEditor(level);
    click("ToggleSelect");
    const std::vector<GameObject*> all = pieces();
    for (int i = 0; i < 50; ++i) selection().select(*all[std::size_t(i)]);
    click("Duplicate");
    frames(1);
    EXPECT_EQ(pieces().size(), 600u);
    EXPECT_EQ(text("pieceCountText"), "600/600");
    EXPECT_EQ(text("noticeText"), "Added 20 of 50 pieces: a level holds at most 600.");
    EXPECT_EQ(selection().selection().size(), 20u) << "the copies are the selection";
    click("Duplicate");
    frames(1);
    EXPECT_EQ(pieces().size(), 600u);
    EXPECT_EQ(text("noticeText"), "Added 0 of 20 pieces: a level holds at most 600.");
}

// Undo goes back through 20 edits of every kind, each to the file as it was, and redo forward again.
TEST_F(BuilderTools, UndoAndRedoRestoreTheFileExactlyOverTwentyMixedEdits) {
    openEditor(cube(-6, 0.5f, 0) + cube(-4, 0.5f, 0) + cube(-2, 0.5f, 0));
    frames(2);
    std::vector<std::string> files{saved()};
    auto edit = [&](auto&& how) {
        how();
        frames(2);
        files.push_back(saved());
    };
    auto selectFirst = [&](std::size_t n) {
        selection().clearSelection();
        for (std::size_t i = 0; i < n && i < pieces().size(); ++i) selection().select(*pieces()[i]);
    };
    for (int i = 0; i < 4; ++i)
        edit([&] {
            slider("moveXSlider").setValue(float(2 * i));
            slider("typeSlider").setValue(float(i + 4));
            slider("materialSlider").setValue(float(i));
            place();
        });
    click("ToggleSelect");
    edit([&] {
        selectFirst(2);
        click("MoveForward");
    });
    edit([&] { click("MoveUp"); });
    edit([&] { click("Turn"); });
    edit([&] { click("MirrorZ"); });
    edit([&] { click("Duplicate"); });
    edit([&] { click("MoveRight"); });
    edit([&] {
        selectFirst(3);
        click("MirrorX");
    });
    edit([&] { click("DeleteSelection"); });
    click("ToggleSelect");
    edit([&] { place(); });
    edit([&] { place(); });  // on the same spot: an overlap
    edit([&] { click("removeDoublons"); });
    click("deleteButton");
    // The plank, in the middle: clear of the sheet at the top left and of the preview at x 6, which would
    // shield what lies behind it.
    edit([&] {
        for (GameObject* p : pieces())
            if (p->name() == "f_Plank(Clone)") {
                tap(screenOf(p->transform().position()));
                break;
            }
    });
    click("deleteButton");
    edit([&] { click("Undo"); });  // an undo is no new edit: the file before the delete comes back
    files.pop_back();
    files.pop_back();
    ASSERT_EQ(saved(), files.back());
    for (int i = 0; i < 4; ++i)
        edit([&] {
            slider("moveZSlider").setValue(float(i + 2));
            place();
        });
    click("ToggleSelect");
    edit([&] {
        selectFirst(1);
        click("MoveDown");
    });
    ASSERT_EQ(files.size(), 21u);
    for (std::size_t i = 1; i < files.size(); ++i) ASSERT_NE(files[i], files[i - 1]) << "edit " << i;

    for (std::size_t i = files.size() - 1; i-- > 0;) {
        click("Undo");
        frames(2);
        ASSERT_EQ(saved(), files[i]) << "undo to " << i;
    }
    for (std::size_t i = 1; i < files.size(); ++i) {
        click("Redo");
        frames(2);
        ASSERT_EQ(saved(), files[i]) << "redo to " << i;
    }
    click("Redo");  // nothing more to redo
    frames(2);
    EXPECT_EQ(saved(), files.back());
}

// A 40-piece tower: four pieces placed by tapping the floor, then nine copies of that floor, each moved up
// one unit, one of them mirrored and one turned a quarter; then the test play stands it on the ground, and
// the saved file holds it line by line.
TEST_F(BuilderTools, ATowerOfFortyPiecesBuiltWithTheToolsTestPlaysAndSavesLineByLine) {
    openEditor();
    frames(2);
    slider("typeSlider").setValue(7);  // cubes
    slider("materialSlider").setValue(1);
    click("gridModeButton");  // precise: a tap sets the piece on the floor, not on whole units
    frames(2);
    // Back row first, so that no placed piece stands between the camera and the next spot.
    const Vec3 corners[] = {{0, 0, 1}, {1, 0, 1}, {0, 0, 0}, {1, 0, 0}};
    for (Vec3 c : corners) {
        tap(screenOf(c));
        place();
        frames(2);
    }
    ASSERT_EQ(pieces().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        expectNear(pieces()[i]->transform().position(), corners[i] + Vec3(0, 0.5f, 0), "on the floor", 1e-3f);
    click("gridModeButton");  // grid mode again: the floors go up a whole unit at a time
    click("ToggleSelect");
    drag(screenOf({-1.5f, 0, -1.5f}), screenOf({2.5f, 0, 2.5f}));
    ASSERT_EQ(selection().selection().size(), 4u);
    for (int floor = 1; floor < 10; ++floor) {
        click("Duplicate");
        click("MoveUp");
        if (floor == 4) click("MirrorX");
        if (floor == 7) {
            click("Turn");
            click("Turn");
        }
        frames(1);
    }
    ASSERT_EQ(pieces().size(), 40u);
    EXPECT_EQ(text("pieceCountText"), "40/600");

    click("testMapInvoke");
    frames(30);
    ASSERT_EQ(engine.scenes().activeSceneName(), "PlayScene");
    EXPECT_EQ(pieces().size(), 40u);

    const std::vector<LevelLine> lines = linesOf(readDataFile(kFile));
    ASSERT_EQ(lines.size(), 40u);
    const float bottom = lines[0].position.y;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const LevelLine& l = lines[i];
        EXPECT_EQ(l.name, "h_Cube(Clone)");
        EXPECT_EQ(l.material, "b_Stone");
        EXPECT_EQ(l.scale, Vec3(1, 1, 1));
        // Floors are written one after the other, four lines each, one unit above the one before.
        const int floor = int(i / 4);
        EXPECT_NEAR(l.position.y, bottom + float(floor), 1e-3f);
        // Mirrored and turned, each floor covers the first one's square.
        const bool onSquare = std::any_of(std::begin(corners), std::end(corners), [&](Vec3 c) {
            return std::abs(l.position.x - c.x) < 1e-3f && std::abs(l.position.z - c.z) < 1e-3f;
        });
        EXPECT_TRUE(onSquare) << l.position.x << ", " << l.position.z;
        // Pieces of the turned floor (and the copies above it) stand a quarter turn round.
        EXPECT_NEAR(l.eulerDegrees.y, floor >= 7 ? 90.0f : 0.0f, 1e-3f);
        EXPECT_NEAR(l.eulerDegrees.x, 0, 1e-3f);
    }
    // And no two pieces share a place.
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) EXPECT_NE(lines[i].position, lines[j].position);
}

}  // namespace
}  // namespace rubble
