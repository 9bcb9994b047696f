// The best of every level: kept beside the preferences across a restart of the game, never lowered, keyed so
// that a renamed level file keeps its best and an edited one starts afresh, shown on the level menu's
// buttons; a broken or missing file costs only the bests.
#include "game/Scripts/LevelBests.h"

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelRoute.h"
#include "game/Scripts/SceneLoader.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

class LevelBestsTest : public GameFixture {
  public:
    // The next start of the game on the same stored files.
    void restart() {
        resetCrossSceneStatics();
        Services::install(engine, prefsPath(), dataPath());
    }
    bool warned(const std::string& start) {
        for (const LogLine& line : engine.log().lines())
            if (line.level == LogLevel::Warning && line.text.rfind(start, 0) == 0) return true;
        return false;
    }
    void writeBests(const std::string& bytes) {
        std::ofstream(LevelBests::fileOf(engine), std::ios::binary) << bytes;
    }
    // The best badge's text on a level menu button, "" when it has none.
    std::string badgeOf(int level) {
        GameObject* button = engine.find("Level" + std::to_string(level) + "Button");
        GameObject* badge = button ? button->findChild("BestBadge/Text") : nullptr;
        return badge ? badge->getComponent<Text>()->text : "";
    }
};

TEST_F(LevelBestsTest, ABestIsKeptAcrossARestartAndNeverLowered) {
    const std::string key = LevelBests::builtInKey(4);
    EXPECT_FALSE(LevelBests::find(engine, key));
    EXPECT_TRUE(LevelBests::record(engine, key, {80, 2}));
    EXPECT_TRUE(std::filesystem::exists(LevelBests::fileOf(engine)));

    restart();
    ASSERT_TRUE(LevelBests::find(engine, key));
    EXPECT_FLOAT_EQ(LevelBests::find(engine, key)->sharePercent, 80);
    EXPECT_FALSE(LevelBests::record(engine, key, {60, 1}));  // a weaker wreck keeps the best
    EXPECT_FALSE(LevelBests::record(engine, key, {80, 2}));
    EXPECT_EQ(LevelBests::find(engine, key)->stars, 2);
    EXPECT_TRUE(LevelBests::record(engine, key, {96, 3}));
    EXPECT_TRUE(LevelBests::record(engine, LevelBests::builtInKey(5), {51, 1}));  // others beside it

    restart();
    EXPECT_FLOAT_EQ(LevelBests::find(engine, key)->sharePercent, 96);
    EXPECT_EQ(LevelBests::find(engine, key)->stars, 3);
    EXPECT_EQ(LevelBests::find(engine, LevelBests::builtInKey(5))->stars, 1);
}

TEST_F(LevelBestsTest, TheLevelMenuShowsTheBestOfPlayedLevelsOnly) {
    LevelBests::record(engine, LevelBests::builtInKey(1), {87.5f, 2});
    ASSERT_TRUE(startGame(engine, "LevelMenu"));
    frames(2);
    EXPECT_EQ(badgeOf(1), "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86 87 %");
    EXPECT_EQ(badgeOf(2), "");
}

// A level file's best follows its text: the same level under another name (renamed, copied, downloaded
// again) has it, the level once edited does not.
TEST_F(LevelBestsTest, ALevelFilesBestFollowsItsTextNotItsName) {
    const std::string level = "0\t1\t0.5\t0\t0\t0\t0\t0\n";
    writeDataFile("Tower", level);
    LevelRoute::playFile("Tower");
    const std::optional<std::string> key = LevelBests::currentLevelKey(engine);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, LevelBests::fileKey(level));
    LevelBests::record(engine, *key, {100, 3});

    std::filesystem::rename(dataPath() / "Tower", dataPath() / "Tower renamed");
    LevelRoute::playFile("Tower renamed");
    EXPECT_EQ(LevelBests::currentLevelKey(engine), key);
    writeDataFile("Tower renamed", level + "0\t1\t1.5\t0\t0\t0\t0\t0\n");
    EXPECT_NE(LevelBests::currentLevelKey(engine), key);
    LevelRoute::playFile("gone");
    EXPECT_FALSE(LevelBests::currentLevelKey(engine));  // a file that cannot be read has no best

    // Built-in and community levels by their numbers.
    LevelRoute::playBuiltIn(7);
    EXPECT_EQ(LevelBests::currentLevelKey(engine), "level:7");
    LevelRoute::playText("Shared", level, "42");
    EXPECT_EQ(LevelBests::currentLevelKey(engine), "community:42");
}

TEST_F(LevelBestsTest, ABrokenOrMissingFileCostsOnlyTheBests) {
    const struct {
        const char* name;
        std::string bytes;
    } broken[] = {
        {"not JSON", "{\"version\": 1, \"levels\": {"},
        {"another version", R"({"version": 9, "levels": {}})"},
        {"a share out of range", R"({"version": 1, "levels": {"level:1": {"share": 400, "stars": 3}}})"},
        {"stars of the wrong type", R"({"version": 1, "levels": {"level:1": {"share": 50, "stars": "x"}}})"},
        {"no levels", R"({"version": 1})"}};
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        engine.log().clear();
        writeBests(b.bytes);
        restart();
        EXPECT_TRUE(LevelBests::all(engine).empty());
        EXPECT_TRUE(warned("The level bests are lost")) << b.name;
        // The level menu opens as ever, without badges.
        ASSERT_TRUE(startGame(engine, "LevelMenu"));
        frames(2);
        EXPECT_TRUE(engine.find("Level1Button"));
        EXPECT_EQ(badgeOf(1), "");
        // The next best starts a sound file again.
        EXPECT_TRUE(LevelBests::record(engine, LevelBests::builtInKey(1), {55, 1}));
        EXPECT_EQ(LevelBests::all(engine).size(), 1u);
    }

    // Missing: no bests, and no warning about it.
    std::filesystem::remove(LevelBests::fileOf(engine));
    engine.log().clear();
    restart();
    EXPECT_TRUE(LevelBests::all(engine).empty());
    EXPECT_FALSE(warned("The level bests"));
}

}  // namespace
}  // namespace rubble
