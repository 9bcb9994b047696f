// The level being played, kept across a restart: saved in the play scene, opened again with its pieces where
// they were and the weapon that was selected; a broken file costs only the restore.
#include "game/state/PlayState.h"

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/Scripts/SceneLoader.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

// Takes one engine through save, restart and restore of the level being played. A test starts a
// scene, saves with savePlayState and reads the file back with loadPlayState; the saved level and
// weapon are chosen before the scene starts, and the poses are put back once its pieces exist.
// Level number and weapon are statics that outlive a scene, so restart() resets them: otherwise a
// restore that did nothing could pass. Failed restores are judged by the log and by whether the
// file is still there.
class PlayStateTest : public GameFixture {
  public:
    std::vector<GameObject*> pieces() const { return engine.findGameObjectsWithTag("element"); }
    // A warning that starts with `start`.
    bool warned(const std::string& start) {
        // Searching back from position 0 can match only at the very start, so the rest of the
        // message may vary.
        for (const LogLine& line : engine.log().lines())
            if (line.level == LogLevel::Warning && line.text.rfind(start, 0) == 0) return true;
        return false;
    }
    // The next start of the game on the same stored files: the values of a fresh process and a fresh store.
    void restart() {
        resetCrossSceneStatics();
        Services::install(engine, prefsPath(), dataPath());
    }
};

TEST_F(PlayStateTest, APlayedLevelComesBackWithItsPiecesWhereTheyWereAndTheSelectedWeapon) {
    SceneLoader::levelToLoad = 3;
    ASSERT_TRUE(startGame(engine, "PlayScene"));
    frames(2);
    std::vector<GameObject*> before = pieces();
    ASSERT_GT(before.size(), 3u);
    // The wreck: one piece moved and turned, one gone.
    before[1]->transform().setPositionAndRotation(Vec3(4, 7, -2), angleAxis(40.0f, Vec3(0, 0, 1)));
    // The destroyed piece comes after the moved one in the list, so the moved one is looked for at
    // index 1 again after the restore.
    engine.destroy(*before[2]);
    Weapon::selectedWeapon = 5;
    // The frame carries out the destruction. It may also move the turned piece, so the pose to
    // compare with is read afterwards, not taken from the numbers set above.
    frames(1);
    const Vec3 moved = before[1]->transform().position();
    const Quat turned = before[1]->transform().rotation();
    const std::size_t left = pieces().size();
    ASSERT_TRUE(savePlayState(engine));
    ASSERT_TRUE(std::filesystem::exists(playStateFile(engine)));

    restart();
    std::optional<PlayState> saved = loadPlayState(engine);
    ASSERT_TRUE(saved);
    chooseSavedLevel(*saved);
    EXPECT_EQ(SceneLoader::levelToLoad, 3);
    EXPECT_EQ(Weapon::selectedWeapon, 5);
    ASSERT_TRUE(startGame(engine, "PlayScene"));
    engine.runPendingStarts();
    // The fresh level has the destroyed piece again. Only the saved ones count as put back, and
    // the size check after the next frame shows that the extra one was removed.
    EXPECT_EQ(restorePiecePoses(engine, *saved), int(left));
    frames(1);
    const std::vector<GameObject*> after = pieces();
    ASSERT_EQ(after.size(), left);
    EXPECT_NEAR(glm::distance(after[1]->transform().position(), moved), 0, 0.05f);
    // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 means
    // equal.
    EXPECT_NEAR(std::abs(glm::dot(after[1]->transform().rotation(), turned)), 1, 1e-3f);
}

TEST_F(PlayStateTest, OutsideThePlaySceneTheSavedLevelIsForgotten) {
    SceneLoader::levelToLoad = 2;
    ASSERT_TRUE(startGame(engine, "PlayScene"));
    frames(1);
    ASSERT_TRUE(savePlayState(engine));
    ASSERT_TRUE(startGame(engine, "MainMenu"));
    // Saving in the menu succeeds by removing the file that the play scene wrote, so the next
    // start has nothing to restore.
    ASSERT_TRUE(savePlayState(engine));
    EXPECT_FALSE(std::filesystem::exists(playStateFile(engine)));
    EXPECT_FALSE(loadPlayState(engine));
}

TEST_F(PlayStateTest, ABrokenFileCostsOnlyTheRestoreWithALogLine) {
    // The last piece of the text needs the delimiter j, because the path ends in a bracket and a
    // quote, which would close a plain raw string.
    const std::string good =
        R"({"version":1,"builtInLevel":3,"playSaved":false,"levelFileName":null,)"
        R"("levelText":null,"editorMap":false,"weapon":2,"pieces":[)"
        R"j({"key":1,"path":"Level3(Clone)/h_Cube(Clone)","position":[0,1,0],"rotation":[1,0,0,0]}]})j";
    std::string error;
    // The unchanged text must parse, so that each variant below fails through its own change.
    ASSERT_TRUE(playStateFromJson(good, error)) << error;
    // Replaces the first match. A `from` that is not in the text makes std::string::replace throw,
    // so it must be spelled exactly as above.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<std::string> broken = {
        "",
        "{",
        "[]",
        good.substr(0, good.size() / 2),
        replaced(R"("version":1)", R"("version":9)"),
        replaced(R"("weapon":2)", R"("weapon":99)"),
        replaced(R"("weapon":2)", R"("weapon":"2")"),
        replaced(R"("position":[0,1,0])", R"("position":[0,1])"),
        replaced(R"("rotation":[1,0,0,0])", R"("rotation":[0,0,0,0])"),
        replaced(R"("playSaved":false)", R"("playSaved":true)"),  // a level file without its name
        replaced(R"("pieces":[)", R"("pieces":[7,)")};
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        // An ofstream does not create folders. The temporary stream closes at the end of its
        // statement, so the text is on disk before it is loaded.
        std::filesystem::create_directories(playStateFile(engine).parent_path());
        std::ofstream(playStateFile(engine), std::ios::binary) << text;
        engine.log().clear();
        EXPECT_FALSE(loadPlayState(engine));
        EXPECT_TRUE(warned("The level played last is not restored: "));
        EXPECT_FALSE(std::filesystem::exists(playStateFile(engine))) << "a broken file is not read again";
    }
}

TEST_F(PlayStateTest, PiecesOfAChangedLevelAreAllKept) {
    SceneLoader::levelToLoad = 3;
    ASSERT_TRUE(startGame(engine, "PlayScene"));
    frames(1);
    std::optional<PlayState> state = capturePlayState(engine);
    ASSERT_TRUE(state);
    const std::size_t count = pieces().size();
    // Two records remain and the second names no piece of the level, so one is put back. With that
    // mismatch the pieces without a record stay, unlike after a full match.
    state->pieces.resize(2);
    state->pieces[1].path = "Level3(Clone)/another piece";
    engine.log().clear();
    EXPECT_EQ(restorePiecePoses(engine, *state), 1);
    frames(1);
    EXPECT_EQ(pieces().size(), count);
    EXPECT_TRUE(warned("The level played last has changed: 1 of its 2 pieces were put back"));
}

}  // namespace
}  // namespace rubble
