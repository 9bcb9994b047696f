// What the editor does with a file it did not write: every piece of a file over the limit opens, counts
// and saves back as it was; a file with lines it could not read says so and is saved only when the player
// confirms the loss; the preview and placed pieces carry no body at all.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/SaveConfirmation.h"
#include "game/state/StateDump.h"
#include "tests/game/LevelEditor/EditorFixture.h"

namespace rubble {
namespace {

using testing::EditorFixture;

// `count` pieces on the floor, one unit apart, in the writer's own form.
std::string writtenLevel(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "h_Cube(Clone)//" + std::to_string(i % 100 - 50) + "//0.5//" + std::to_string(i / 100) +
                "//0//0//0//1//1//1//" + (i % 2 ? "a_Wood" : "b_Stone") + "\n";
    return text;
}

class EditorNoLoss : public EditorFixture {
  public:
    GameObject* named(const char* name) {
        for (GameObject* o : engine.allObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    AlertDialog& question() { return *named("saveQuestion")->getComponent<SaveConfirmation>()->dialog; }
    bool asking() { return question().gameObject().activeSelf(); }
    std::string questionText() { return question().messageText->text; }
    GameObject* levelNotice() { return named("levelNotice"); }
};

TEST_F(EditorNoLoss, AFileOverTheLimitOpensWholeCountsAndSavesBackByteForByte) {
    for (int count : {700, 10000}) {
        SCOPED_TRACE(count);
        const std::string level = writtenLevel(count);
        openEditor(level);
        frames(1);
        EXPECT_EQ(pieces().size(), std::size_t(count));
        EXPECT_EQ(text("pieceCountText"), std::to_string(count) + "/600");
        place();  // over the limit: nothing is added
        frames(1);
        EXPECT_EQ(pieces().size(), std::size_t(count));
        EXPECT_FALSE(levelNotice()->activeSelf()) << "nothing was left out";

        click("afficherQuitMenu");
        click("quitWithSaving");  // a whole file: no question
        frames(1);
        EXPECT_EQ(engine.scenes().activeSceneName(), "EditorMenu");
        EXPECT_TRUE(readDataFile(kFile) == level) << "the saved file differs from the one opened";
    }
}

// A few physics steps only: a long run of 10,000 bodies is for the soak, not for every test run.
TEST_F(EditorNoLoss, ATenThousandPieceFileTestPlays) {
    openEditor(writtenLevel(10000));
    click("testMapInvoke");
    for (int i = 0; i < 60 && engine.scenes().activeSceneName() != "PlayScene"; ++i) frames(1);
    ASSERT_EQ(engine.scenes().activeSceneName(), "PlayScene");
    frames(3);
    EXPECT_EQ(pieces().size(), 10000u);
}

TEST_F(EditorNoLoss, TheWorkedExampleWithoutAFinalLineEndOpensAsOnePieceAndSavesBack) {
    const std::string example = "a_Rectangle(Clone)//3//1.5//-2.25//0//270//0//1//3//1//";
    openEditor(example);
    frames(1);
    EXPECT_EQ(text("pieceCountText"), "1/600");
    click("afficherQuitMenu");
    click("quitWithSaving");
    frames(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "EditorMenu");
    EXPECT_EQ(readDataFile(kFile), example + "a_Wood\n");
}

// Lines the reader could not read are shown as the play scene shows them, and a save that would drop them
// waits for the player: cancelled, the file stays; confirmed, it holds the pieces the editor shows.
TEST_F(EditorNoLoss, ALossyFileSaysSoAndIsSavedOnlyAfterThePlayerConfirms) {
    const std::string good = writtenLevel(2);
    const std::string lossy = good + "h_Cube(Clone)//1//0.5\nz_Teapot//0//0.5//0//0//0//0//1//1//1//\n";
    openEditor(lossy);
    ASSERT_NE(levelNotice(), nullptr);
    EXPECT_TRUE(levelNotice()->activeSelf());
    EXPECT_EQ(levelNotice()->getComponentInChildren<Text>(true)->text, "2 lines could not be read");
    EXPECT_FALSE(asking());

    for (const char* save : {"testMapInvoke", "quitWithSaving"}) {
        SCOPED_TRACE(save);
        if (std::string(save) == "quitWithSaving") click("afficherQuitMenu");
        click(save);
        frames(1);
        EXPECT_EQ(engine.scenes().activeSceneName(), "LevelEditor");
        ASSERT_TRUE(asking());
        EXPECT_EQ(
            questionText(),
            "2 lines of this level's file could not be read. Saving keeps only the pieces you see: those 2 "
            "lines would be lost for good.");
        EXPECT_EQ(readDataFile(kFile), lossy);
        click("cancelSave");
        frames(1);
        EXPECT_FALSE(asking());
        EXPECT_EQ(readDataFile(kFile), lossy);
        EXPECT_EQ(engine.scenes().activeSceneName(), "LevelEditor");
    }
    click("quitWithSaving");
    click("saveAnyway");
    frames(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "EditorMenu");
    EXPECT_EQ(readDataFile(kFile), good);
}

// In the state dump: the preview and a placed piece have no body at all, a loaded piece a kinematic one.
TEST_F(EditorNoLoss, ThePreviewAndPlacedPiecesHaveNoBodyLoadedOnesAKinematicOne) {
    openEditor(writtenLevel(1));
    place();
    slider("typeSlider").setValue(4);  // a new preview
    frames(1);
    const std::vector<GameObject*> all = pieces();
    ASSERT_EQ(all.size(), 2u);
    const nlohmann::json loaded = StateDump::describeObject(*all[0]);
    ASSERT_TRUE(loaded.contains("body"));
    EXPECT_EQ(loaded["body"]["isKinematic"], true);
    for (GameObject* o : {all[1], &preview()}) {
        SCOPED_TRACE(o->tag());
        EXPECT_FALSE(StateDump::describeObject(*o).contains("body"));
        EXPECT_EQ(o->getComponent<Rigidbody>(), nullptr);
        EXPECT_NE(o->getComponent<Collider>(), nullptr) << "its collider stays, for taps and the shield";
    }
}

}  // namespace
}  // namespace rubble
