// The undo stack of the play scene and the cleaner: launches taken back newest first, gone objects
// skipped with a log line, the undo and detonate buttons kept in step, and the cleaner's switch-off.
#include "tests/game/PlayScene/WeaponsFixture.h"

namespace rubble {
namespace {

using testing::WeaponsFixture;
using namespace testing;

class UndoStack : public WeaponsFixture {
  public:
    bool undoUsable() { return button("undoButton").interactable(); }
    // Lets every bomb in play explode and the detonation finish.
    void detonateAll() {
        tap("detonateButton");
        seconds(1);
    }
};

TEST_F(UndoStack, AFreshSceneHasNothingToRemove) {
    EXPECT_FALSE(undoUsable());
    undoStack().undo();
    EXPECT_EQ(logCount("Nothing to remove"), 1u);
    EXPECT_FALSE(undoUsable());
}

TEST_F(UndoStack, LaunchesAreTakenBackNewestFirst) {
    GameObject* balls[3];
    ObjectRef handles[3];
    for (int i = 0; i < 3; ++i) handles[i] = ObjectRef(balls[i] = launch(kSmallBall));
    EXPECT_TRUE(undoUsable());
    for (int i = 2; i >= 0; --i) {
        tap("undoButton");
        EXPECT_FALSE(balls[i]->activeSelf()) << i;
        for (int j = 0; j < i; ++j) EXPECT_TRUE(balls[j]->activeSelf()) << j;
        EXPECT_EQ(undoUsable(), i > 0) << i;
    }
    EXPECT_EQ(logCount("Undo : SmallBall(Clone)"), 3u);
    EXPECT_EQ(logCount("Object not found"), 0u);
    // Switched off, not destroyed.
    frames(2);
    for (auto& h : handles) EXPECT_TRUE(h) << "destroyed";
    EXPECT_TRUE(undoStack().LastSpawned.empty());
}

TEST_F(UndoStack, AnExplodedBombIsSkippedAndTheBallBeforeItTaken) {
    GameObject* ball = launch(kMediumBall);
    GameObject* bomb = launch(kSmallBomb);
    ASSERT_TRUE(ball && bomb);
    detonateAll();
    ASSERT_FALSE(bomb->activeSelf());
    engine.log().clear();
    undoStack().undo();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Object not found", "Undo : MediumBall(Clone)"}));
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_FALSE(undoUsable());
}

TEST_F(UndoStack, TheDetonateButtonHidesOnlyWhenTheLastBombIsTakenBack) {
    GameObject* first = launch(kSmallBomb);
    GameObject* ball = launch(kSmallBall);
    GameObject* second = launch(kBigBomb);
    ASSERT_TRUE(shown("detonateButton"));
    // Each undo: what goes, and whether the detonate button is still there after it.
    const struct {
        GameObject* removed;
        bool buttonAfter;
    } steps[] = {{second, true}, {ball, true}, {first, false}};
    for (const auto& step : steps) {
        undoStack().undo();
        EXPECT_FALSE(step.removed->activeSelf());
        EXPECT_EQ(shown("detonateButton"), step.buttonAfter) << step.removed->name();
    }
    EXPECT_FALSE(undoUsable());
}

TEST_F(UndoStack, EveryObjectGoneGivesOneLinePerEntryThenNothingToRemove) {
    GameObject* ball = launch(kSmallBall);
    GameObject* capsuleObject = launch(kCapsule);
    GameObject* bomb = launch(kSmallBomb);
    ball->setActive(false);
    engine.destroy(*capsuleObject);  // gone for good, not only switched off
    frames(1);
    detonateAll();
    ASSERT_FALSE(bomb->activeSelf());
    engine.log().clear();
    undoStack().undo();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Object not found", "Object not found",
                                                    "Object not found", "Nothing to remove"}));
    EXPECT_FALSE(undoUsable());
    EXPECT_FALSE(ball->activeSelf());  // entries are never revisited
}

TEST_F(UndoStack, TheCleanerSwitchesOffProjectilesAndPiecesAndUndoSkipsThem) {
    GameObject* kept = launch(kSmallBall);
    GameObject* falling = launch(kSmallBall);
    kept->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    // Over the edge of the ground, a projectile and a piece fall onto the cleaner far below.
    falling->transform().setPosition({150, 5, 0});
    falling->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    GameObject& block = piece({-150, 5, 0});
    seconds(4);
    EXPECT_FALSE(falling->activeSelf());
    EXPECT_FALSE(block.activeSelf());
    EXPECT_TRUE(kept->activeSelf());
    engine.log().clear();
    undoStack().undo();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Object not found", "Undo : SmallBall(Clone)"}));
    EXPECT_FALSE(kept->activeSelf());
}

}  // namespace
}  // namespace rubble
