// The editor's tools: overlap removal, delete mode by finger and mouse, undo, the quit menu, and what a
// failed save leaves behind.
#include <unistd.h>

#include <filesystem>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/services/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/LevelEditor/EditorNotice.h"
#include "game/Scripts/LevelEditor/deleteButton.h"
#include "tests/game/LevelEditor/EditorFixture.h"

namespace rubble {
namespace {

using testing::EditorFixture;

// Uses the editor's tools as a player would: a level given as text is opened, changed through
// clicks, sliders or raw finger and mouse input, and judged by the pieces in the scene, the file
// on disk and the active scene. Touch points are computed from world positions through the main
// camera, so they hold only while the camera stays put. The level name and the play flags are
// static members of LevelLoader and TryMap; a test that depends on a particular value sets it
// before the step that reads it.
constexpr int kFinger = 3;

// Builds one line of a level file, its fields parted by double slashes: the name with (Clone), the
// position, three zeros, three ones and the material. An h_Cube at 1, 0.5, 1 without a material
// gives h_Cube(Clone)//1//0.5//1//0//0//0//1//1//1// and a line break. Tests use it both as input
// and as the expected content of a saved file.
std::string line(const char* name, Vec3 p, const char* material = "") {
    return std::string(name) + "(Clone)//" + formatNumber(p.x) + "//" + formatNumber(p.y) + "//" +
           formatNumber(p.z) + "//0//0//0//1//1//1//" + material + "\n";
}

class EditorTools : public EditorFixture {
  public:
    // Searches allObjects by name so that the button is returned while it is hidden too; the tests
    // read its state from activeSelf.
    GameObject* overlapButton() {
        for (GameObject* o : engine.allObjects())
            if (o->name() == "removeDoublons") return o;
        return nullptr;
    }
    // Drops the depth that worldToScreenPoint returns and keeps the two screen coordinates that
    // the input calls take.
    Vec2 screenOf(Vec3 world) { return Vec2(Camera::main(engine)->worldToScreenPoint(world)); }
    Vec2 screenOf(GameObject& o) { return screenOf(o.transform().position()); }
    Input& input() { return Input::of(engine); }
    // Keeps the order of pieces(), and the tests compare whole vectors, so a changed order fails
    // them just as a missing piece does.
    std::vector<std::string> pieceNames() {
        std::vector<std::string> names;
        for (GameObject* p : pieces()) names.push_back(p->name());
        return names;
    }
    deleteButton& deleter() { return *engine.findObjectOfType<deleteButton>(); }
    std::string deleteLabel() { return engine.find("deleteButton")->getComponentInChildren<Text>()->text; }
    Color deleteTint() { return engine.find("deleteButton")->getComponent<Image>()->color; }
    // Finds the menu while it is closed too. It returns a reference, so a missing menu has to end
    // the test with an exception instead of a null pointer.
    GameObject& quitMenu() {
        for (GameObject* o : engine.allObjects())
            if (o->name() == "quitMenu") return *o;
        throw std::runtime_error("no quit menu");
    }
    // An empty string stands for a missing panel as well as for a panel without text, so one check
    // for non-empty text covers both.
    std::string noticeText() {
        GameObject* panel = engine.find("noticePanel");
        return panel ? panel->findChild("noticeText")->getComponent<Text>()->text : std::string();
    }
};

TEST_F(EditorTools, PiecesAtExactlyOneSpotShowTheButtonAndItKeepsTheFirstOfThem) {
    // Three pieces share 1, 0.5, 1 exactly, whatever their template. The short rectangle is 0.25
    // away in z and must not count as an overlap. The cube survives because its line comes first.
    openEditor(line("h_Cube", {1, 0.5f, 1}) + line("a_Rectangle", {1, 0.5f, 1}) +
               line("e_Ball", {1, 0.5f, 1}) + line("c_ShortRectangle", {1, 0.5f, 1.25f}));
    ASSERT_NE(overlapButton(), nullptr);
    EXPECT_TRUE(overlapButton()->activeSelf());
    click("removeDoublons");
    frames(1);
    EXPECT_FALSE(overlapButton()->activeSelf());
    EXPECT_EQ(pieceNames(), (std::vector<std::string>{"h_Cube(Clone)", "c_ShortRectangle(Clone)"}));
}

TEST_F(EditorTools, WithoutOverlapsTheButtonStaysHiddenUntilTwoPlacementsShareASpot) {
    openEditor(line("h_Cube", {1, 0.5f, 1}) + line("h_Cube", {1, 0.5f, 2}));
    EXPECT_FALSE(overlapButton()->activeSelf());
    // The first placement puts a rectangle at the preview's opening pose, where neither cube
    // stands; the preview itself must not count as sharing the spot.
    place();
    EXPECT_FALSE(overlapButton()->activeSelf());
    place();  // a rectangle where the last one is
    EXPECT_TRUE(overlapButton()->activeSelf());
    click("removeDoublons");
    frames(1);
    // Two cubes and two rectangles made four pieces; removing the overlap takes one rectangle and
    // leaves three.
    EXPECT_EQ(pieces().size(), 3u);
    EXPECT_FALSE(overlapButton()->activeSelf());
}

TEST_F(EditorTools, ABallAndARectangleCentredAtOneSpotOverlap) {
    openEditor(line("e_Ball", {-3, 2, 5}) + line("a_Rectangle", {-3, 2, 5}));
    EXPECT_TRUE(overlapButton()->activeSelf());
    click("removeDoublons");
    frames(1);
    EXPECT_EQ(pieceNames(), (std::vector<std::string>{"e_Ball(Clone)"}));
}

TEST_F(EditorTools, DeleteModeShowsItsStateInTheLabelAndTheTint) {
    openEditor();
    EXPECT_FALSE(deleter().deleteEnabled);
    EXPECT_EQ(deleteLabel(), "Delete: Off");
    EXPECT_EQ(deleteTint(), deleter().deleteOffColor);
    click("deleteButton");
    EXPECT_TRUE(deleter().deleteEnabled);
    EXPECT_EQ(deleteLabel(), "Delete: On");
    EXPECT_EQ(deleteTint(), deleter().deleteOnColor);
    // Without this, one colour for both states would satisfy the two tint checks above.
    EXPECT_NE(deleter().deleteOnColor, deleter().deleteOffColor);
    click("deleteButton");
    EXPECT_EQ(deleteLabel(), "Delete: Off");
}

TEST_F(EditorTools, InDeleteModeAFingerGoingDownOnAPieceRemovesItAndNothingElse) {
    // Apart, and each clear of the panels at the camera's opening distance.
    openEditor(line("h_Cube", {5, 0.5f, 0}) + line("h_Cube", {-5, 0.5f, 0}) + line("h_Cube", {0, 0.5f, 6}));
    // pieces() follows the order of the lines in the file, so the indexes stand for x 5, x -5 and
    // z 6.
    GameObject* right = pieces()[0];
    GameObject* left = pieces()[1];
    GameObject* far = pieces()[2];
    // All points are taken while the three objects still exist. The pointers right and left dangle
    // once their pieces are deleted; far is only compared as an address at the end.
    const Vec2 onRight = screenOf(*right), onLeft = screenOf(*left), onFar = screenOf(*far);

    // Delete mode off: a touch removes nothing.
    input().fingerDown(kFinger, onRight.x, onRight.y);
    frames(2);
    input().fingerUp(kFinger);
    frames(2);
    EXPECT_EQ(pieces().size(), 3u);
    // That tap put the preview on the piece; lifted clear (the physics sees it there after its next step),
    // it shields nothing below.
    slider("heightSlider").setValue(30);
    frames(2);

    click("deleteButton");
    input().fingerDown(kFinger, onRight.x, onRight.y);
    frames(1);
    frames(1);
    EXPECT_EQ(pieces().size(), 2u);
    // Held, then dragged over another piece: nothing more.
    frames(3);
    // The finger is still down, so this shows that a deletion answers the press itself and not the
    // piece that lies under a held finger.
    input().fingerMove(kFinger, onLeft.x, onLeft.y);
    frames(2);
    EXPECT_EQ(pieces().size(), 2u);
    // A second finger on a piece while the first stays down deletes nothing.
    input().fingerDown(kFinger + 1, onFar.x, onFar.y);
    frames(2);
    EXPECT_EQ(pieces().size(), 2u);
    // Both fingers must be up before the next touch, otherwise that touch would be one more finger
    // beside a held one, which deletes nothing.
    input().fingerUp(kFinger);
    input().fingerUp(kFinger + 1);
    frames(2);
    EXPECT_EQ(pieces().size(), 2u);

    // A fresh touch on the left piece takes it.
    input().fingerDown(kFinger, onLeft.x, onLeft.y);
    frames(2);
    input().fingerUp(kFinger);
    frames(1);
    EXPECT_EQ(pieceNames().size(), 1u);
    // The survivor is the piece that the second finger touched earlier, so that touch left no
    // deletion pending.
    EXPECT_EQ(pieces()[0], far);
}

TEST_F(EditorTools, AMouseClickOnAPieceDeletesItInDeleteMode) {
    openEditor(line("h_Cube", {10, 0.5f, 0}));
    const Vec2 p = screenOf(*pieces()[0]);
    click("deleteButton");
    // mouseButton takes no position, so the pointer has to be on the piece before the button goes
    // down.
    input().mouseMove(p.x, p.y);
    input().mouseButton(true);
    frames(2);
    input().mouseButton(false);
    frames(1);
    EXPECT_TRUE(pieces().empty());
}

TEST_F(EditorTools, ATouchOnAControlNeverDeletesThePieceBehindIt) {
    openEditor();
    click("deleteButton");
    // A piece right behind the place button, on the line from the camera through the button's middle.
    const Rect placeRect = RectTransform::screenRectOf(*engine.find("InstantiatePrefabAtPreviewPosition"));
    const Vec2 onButton = placeRect.center();
    const Ray ray = Camera::main(engine)->screenPointToRay(Vec3(onButton, 0));
    GameObject& behind = engine.instantiate(*engine.resources().loadTemplate("CubesPrefabs/h_Cube"),
                                            ray.origin + ray.direction * 30.0f, identityQuat());
    // With its body enabled the piece could fall out of the line behind the button before the
    // finger comes down, and the test would pass without testing anything.
    behind.getComponent<Rigidbody>()->setEnabled(false);
    frames(1);
    ASSERT_EQ(pieces().size(), 1u);
    input().fingerDown(kFinger, onButton.x, onButton.y);
    frames(2);
    // The finger is lifted on the button so that the press counts as a click and places a piece.
    input().fingerUp(kFinger, onButton.x, onButton.y);
    frames(2);
    // The piece behind plus the one just placed make two. Had the touch also deleted, or had the
    // button not answered, the count would be one.
    EXPECT_EQ(pieces().size(), 2u) << "the press placed a piece and deleted none";
}

TEST_F(EditorTools, ThePreviewPieceShieldsThePieceBehindIt) {
    openEditor();
    click("deleteButton");
    const Vec2 onPreview = screenOf(preview());
    const Ray ray = Camera::main(engine)->screenPointToRay(Vec3(onPreview, 0));
    // The distance from the ray's origin to the preview. The cube is put 4 units farther along the
    // same ray, so the ray meets the preview before it reaches the cube.
    const float toPreview = glm::length(preview().transform().position() - ray.origin);
    GameObject& behind = engine.instantiate(*engine.resources().loadTemplate("CubesPrefabs/h_Cube"),
                                            ray.origin + ray.direction * (toPreview + 4), identityQuat());
    behind.getComponent<Rigidbody>()->setEnabled(false);
    frames(1);
    input().fingerDown(kFinger, onPreview.x, onPreview.y);
    frames(2);
    input().fingerUp(kFinger);
    frames(1);
    EXPECT_EQ(pieces().size(), 1u);
    // The preview must survive the touch as well: it stops the ray but is not deleted in place of
    // the piece.
    EXPECT_EQ(preview().tag(), "previewObject");
}

TEST_F(EditorTools, UndoRemovesTheNewestPieceOneAPressAndNothingInAnEmptyLevel) {
    openEditor();
    click("Undo");
    frames(1);
    EXPECT_TRUE(pieces().empty());
    EXPECT_NE(editor().currentPiece.get(), nullptr) << "the preview is no piece";

    // Messages from opening the editor and from the undo on an empty level are dropped here, so
    // the loop at the end sees only what the placements and the later undos write.
    engine.log().clear();
    slider("typeSlider").setValue(4);
    place();
    slider("typeSlider").setValue(7);
    place();
    slider("typeSlider").setValue(2);
    place();
    // Placed in the order 4, 7, 2, so the piece of type 2 goes first and the ball and the cube
    // stay in their order.
    click("Undo");
    frames(1);
    EXPECT_EQ(pieceNames(), (std::vector<std::string>{"e_Ball(Clone)", "h_Cube(Clone)"}));
    click("Undo");
    frames(1);
    click("Undo");
    frames(1);
    EXPECT_TRUE(pieces().empty());
    for (const auto& line : engine.log().lines())  // only the advert service, which starts meanwhile, speaks
        EXPECT_TRUE(line.text.rfind("HouseAdverts", 0) == 0 || line.text.rfind(">>>", 0) == 0)
            << "undo says nothing: " << line.text;
}

TEST_F(EditorTools, TheQuitMenuOpensClosesAndLeavesWithoutTouchingTheFile) {
    const std::string before = line("h_Cube", {1, 0.5f, 1});
    openEditor(before);
    EXPECT_FALSE(quitMenu().activeSelf());
    click("afficherQuitMenu");
    EXPECT_TRUE(quitMenu().activeSelf());
    click("cancel");
    EXPECT_FALSE(quitMenu().activeSelf());

    // The scene now differs from the file, so a save on the way out would show in the comparison
    // with before.
    place();
    // Time is stopped by hand to show that leaving sets it running again; the value is checked
    // straight after the click, before a frame has passed.
    engine.time().timeScale = 0;
    click("afficherQuitMenu");
    click("quitWithoutSaving");
    EXPECT_EQ(engine.time().timeScale, 1);
    frames(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "EditorMenu");
    EXPECT_EQ(readDataFile(kFile), before);
}

TEST_F(EditorTools, QuittingWithSavingWritesEveryPieceOfTheScene) {
    openEditor(line("h_Cube", {1, 0.5f, 1}));
    slider("typeSlider").setValue(4);
    slider("moveXSlider").setValue(-6);
    place();
    click("afficherQuitMenu");
    click("quitWithSaving");
    frames(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "EditorMenu");
    // The cube was loaded without a material name and is written with a_Wood. The loaded piece
    // comes first and the placed ball follows. The ball's height of 0.5 was never set: it is the
    // lowest that an unrotated ball may have.
    EXPECT_EQ(readDataFile(kFile),
              line("h_Cube", {1, 0.5f, 1}, "a_Wood") + line("e_Ball", {-6, 0.5f, 0}, "a_Wood"));
}

// A save the data folder cannot take keeps the editor open, the old file as it was, and says so on
// screen and in the log.
TEST_F(EditorTools, AFailedSaveKeepsTheEditorAndTheOldFileAndTellsThePlayer) {
    const std::string before = line("h_Cube", {1, 0.5f, 1});
    // spoil makes the next save fail and mend clears away what it left on disk. Only the first
    // case creates something there, so the other two have an empty mend.
    struct Case {
        const char* why;
        std::function<void(EditorTools&)> spoil;
        std::function<void(EditorTools&)> mend;
    };
    const Case cases[] = {
        {"a folder stands where the file goes",
         [](EditorTools& t) {
             // Whatever has the name is removed first, since create_directories cannot make a
             // folder where a plain file stands. The inner folder keeps blocked from being empty,
             // so it can be neither removed by a simple remove nor replaced by renaming a file
             // over it.
             std::filesystem::remove(t.dataPath() / "blocked");
             std::filesystem::create_directories(t.dataPath() / "blocked" / "inside");
             LevelLoader::levelFileName = "blocked";
         },
         [](EditorTools& t) { std::filesystem::remove_all(t.dataPath() / "blocked"); }},
        {"a name the data folder refuses", [](EditorTools&) { LevelLoader::levelFileName = "../outside"; },
         [](EditorTools&) {}},
        {"no file name at all", [](EditorTools&) { LevelLoader::levelFileName.reset(); },
         [](EditorTools&) {}},
    };
    openEditor(before);
    place();
    // All cases run in one editor session, so each relies on the failed save before it having left
    // the editor open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.spoil(*this);
        // Cleared for each case, so that an error logged by an earlier one cannot satisfy the
        // check below.
        engine.log().clear();
        engine.time().timeScale = 0;
        click("afficherQuitMenu");
        click("quitWithSaving");
        EXPECT_EQ(engine.time().timeScale, 1);
        frames(1);
        EXPECT_EQ(engine.scenes().activeSceneName(), "LevelEditor");
        EXPECT_TRUE(engine.find("noticePanel")) << "the notice is shown";
        EXPECT_FALSE(noticeText().empty());
        bool logged = false;
        for (const LogLine& l : engine.log().lines()) logged |= l.level == LogLevel::Error;
        EXPECT_TRUE(logged);
        // spoil has pointed the level name away from kFile or reset it, so this shows that a
        // failed save does not fall back on the file the editor opened.
        EXPECT_EQ(readDataFile(kFile), before);
        // Resolved against the data folder, the name ../outside would land in its parent, so that
        // is where a stray file is looked for.
        EXPECT_FALSE(std::filesystem::exists(dataPath().parent_path() / "outside"));
        c.mend(*this);
    }
    // The notice goes after a few seconds.
    seconds(EditorNotice::kShownSeconds + 0.5);
    EXPECT_EQ(engine.find("noticePanel"), nullptr);
}

TEST_F(EditorTools, AReadOnlyDataFolderKeepsTheEditorAndTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string before = line("h_Cube", {1, 0.5f, 1});
    openEditor(before);
    place();
    // Called without an option, permissions replaces the whole mode. Reading and entering the
    // folder stay possible, but no file can be created, renamed or removed in it.
    std::filesystem::permissions(dataPath(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    click("afficherQuitMenu");
    click("quitWithSaving");
    frames(1);
    // Given back before the checks: while the owner lacks write permission, nothing in the folder
    // can be removed.
    std::filesystem::permissions(dataPath(), std::filesystem::perms::owner_all);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LevelEditor");
    EXPECT_FALSE(noticeText().empty());
    EXPECT_EQ(readDataFile(kFile), before);
}

TEST_F(EditorTools, TheBackToEditorButtonShowsInATestPlayOnlyAndReopensTheFileInTheEditor) {
    writeDataFile(kFile, line("h_Cube", {2, 0.5f, 2}) + line("e_Ball", {-2, 0.5f, 2}));
    LevelLoader::levelFileName = kFile;
    struct Road {
        bool playSaved, isEditorMap, shown;
    };
    // The order matters: the test play comes second, so that its scene is the one left open and
    // its visible button can be clicked after the loop.
    for (Road road : {Road{true, false, false}, Road{false, true, true}}) {
        SCOPED_TRACE(road.isEditorMap);
        LevelLoader::playSaved = road.playSaved;
        TryMap::isEditorMap = road.isEditorMap;
        ASSERT_TRUE(startGame(engine, "PlayScene"));
        frames(2);
        GameObject* back = nullptr;
        for (GameObject* o : engine.allObjects())
            if (o->name() == "backToEditorButton") back = o;
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->activeSelf(), road.shown);
        EXPECT_EQ(pieces().size(), 2u);
    }
    click("backToEditorButton");
    frames(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LevelEditor");
    EXPECT_EQ(pieces().size(), 2u);
    // Back in the editor the pieces read from the file have bodies, but kinematic ones, so physics
    // does not move them.
    for (GameObject* p : pieces()) EXPECT_TRUE(p->getComponent<Rigidbody>()->isKinematic());
}

// Test play: the file as saved this moment opens in the play scene, under physics, with the way back to
// the editor; quitting the play scene leads to the editor menu.
TEST_F(EditorTools, TestPlaySavesTheLevelAndPlaysItWithTheWayBackToTheEditor) {
    openEditor(line("h_Cube", {1, 0.5f, 1}));
    TryMap::isEditorMap = false;  // as after a play from the editor menu; the test sets it again
    slider("typeSlider").setValue(4);
    slider("moveXSlider").setValue(-6);
    place();
    click("testMapInvoke");
    EXPECT_TRUE(TryMap::isEditorMap);
    // Read without running a frame, so the save has to happen within the click, before the play
    // scene is loaded from the same file.
    EXPECT_EQ(readDataFile(kFile),
              line("h_Cube", {1, 0.5f, 1}, "a_Wood") + line("e_Ball", {-6, 0.5f, 0}, "a_Wood"));
    EXPECT_EQ(soundCount("Menu"), 1);
    EXPECT_TRUE(engine.find("LoadingScreen")) << "the loading panel shows";
    seconds(2);
    ASSERT_EQ(engine.scenes().activeSceneName(), "PlayScene");
    ASSERT_EQ(pieces().size(), 2u);
    // The ball had no body when it was placed. The play scene builds it from the file, so here
    // both pieces have one, and it is dynamic.
    for (GameObject* p : pieces()) EXPECT_FALSE(p->getComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(engine.find("backToEditorButton"));

    click("openMenu");
    click("quitLevel");
    seconds(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "EditorMenu");
}

TEST_F(EditorTools, AFailedSaveForATestPlayKeepsTheEditor) {
    const std::string before = line("h_Cube", {1, 0.5f, 1});
    openEditor(before);
    place();
    // The editor has already read the level, so its file can give way to a folder that is not
    // empty, which a save cannot replace.
    std::filesystem::remove(dataPath() / kFile);
    std::filesystem::create_directories(dataPath() / kFile / "inside");  // where the file goes, a folder
    click("testMapInvoke");
    seconds(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LevelEditor");
    EXPECT_TRUE(TryMap::isEditorMap);
    EXPECT_FALSE(noticeText().empty());
    // A test play that starts plays this sound once, as the test above checks; one whose save
    // fails must stay silent.
    EXPECT_EQ(soundCount("Menu"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dataPath() / kFile / "inside"));
}

}  // namespace
}  // namespace rubble
