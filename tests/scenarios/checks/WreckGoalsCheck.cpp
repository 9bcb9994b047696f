// Level 1 wrecked with the capsule: the counter, the stars, the result card and the best on the level menu.
#include <string>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

nlohmann::json watcherOf(const nlohmann::json& dump) {
    return scenario::object(dump, "WreckWatcher")["components"]["WreckWatcher"];
}

std::string textOf(const nlohmann::json& dump, const std::string& key) {
    const nlohmann::json text = scenario::widget(dump, key, "Text");
    return text.is_null() ? std::string() : text["text"].get<std::string>();
}

const std::string kThreeStars = "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85";

}  // namespace

SCENARIO_CHECK(wreck_goals) {
    EXPECT_EQ(run.status, 0) << run.stderrText;

    // Standing: every piece in place, no stars, the counter shown and the card not.
    const auto start = run.dump("start.json");
    EXPECT_GT(watcherOf(start)["pieces"].get<int>(), 100);
    EXPECT_EQ(watcherOf(start)["knockedOut"], 0);
    EXPECT_TRUE(scenario::shown(start, "Canvas/PlayInterface/wreckCounter"));
    EXPECT_EQ(textOf(start, "Canvas/PlayInterface/wreckCounter/Text"),
              "0 % \xE2\x98\x86\xE2\x98\x86\xE2\x98\x86");
    EXPECT_FALSE(scenario::shown(start, "Canvas/PlayInterface/resultCard"));

    // Wrecked and settled: three stars, the tower's top come down, the capsule listed, the card open.
    const auto settled = run.dump("settled.json");
    const auto tally = watcherOf(settled);
    EXPECT_GE(tally["share"].get<double>(), 95.0);
    EXPECT_EQ(tally["stars"], 3);
    EXPECT_GT(tally["fall"].get<double>(), 30.0);
    EXPECT_EQ(tally["weaponsUsed"], nlohmann::json::array({"Capsule"}));
    EXPECT_NE(textOf(settled, "Canvas/PlayInterface/wreckCounter/Text").find(kThreeStars), std::string::npos);
    ASSERT_TRUE(scenario::shown(settled, "Canvas/PlayInterface/resultCard"));
    EXPECT_EQ(textOf(settled, "Canvas/PlayInterface/resultCard/resultStars"), kThreeStars);
    EXPECT_EQ(textOf(settled, "Canvas/PlayInterface/resultCard/resultBest").rfind("Best " + kThreeStars, 0),
              0u)
        << textOf(settled, "Canvas/PlayInterface/resultCard/resultBest");
    EXPECT_EQ(textOf(settled, "Canvas/PlayInterface/resultCard/resultWeapons"), "Weapons: Capsule");
    EXPECT_TRUE(scenario::shown(
        settled, "Canvas/PlayInterface/resultCard/nextLevel"));  // level 2 opens without an advert
    // A beep each time stars are earned (nothing else beeps in this wreck); stars earned between two looks
    // at the pieces share one.
    int beeps = 0;
    for (const auto& sound : settled["sounds"]) beeps += sound == "Bip";
    EXPECT_GE(beeps, 1);
    EXPECT_LE(beeps, 3);

    // Closed with its own button, the game goes on underneath.
    const auto closed = run.dump("closed.json");
    EXPECT_FALSE(scenario::shown(closed, "Canvas/PlayInterface/resultCard"));
    EXPECT_EQ(closed["timeScale"], 1);

    // The quit still leads to the level menu, where level 1 shows its best.
    const auto levels = run.dump("levels.json");
    EXPECT_EQ(levels["scene"], "LevelMenu");
    EXPECT_EQ(textOf(levels, "Canvas/LevelGrid/Level1Button/BestBadge/Text").rfind(kThreeStars, 0), 0u)
        << textOf(levels, "Canvas/LevelGrid/Level1Button/BestBadge/Text");
    EXPECT_TRUE(scenario::object(levels, "Canvas/LevelGrid/Level2Button/BestBadge").is_null());  // not played
    EXPECT_FALSE(scenario::shown(levels, "Canvas/wreckSummary"));  // the card has said it already
}
