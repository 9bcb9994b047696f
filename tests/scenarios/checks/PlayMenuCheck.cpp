/*
 * Checks the pause menu and its settings in four dumps: paused, sliders moved, settings closed and
 * game resumed. Moved sliders show up in the statics first, and the pieces' bodies have the new
 * values once the panel is closed. The sliding and closed dumps therefore expect different bodies
 * for the same settings.
 */
#include <string>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

using scenario::shown;

// Every piece's body, checked by `check`.
template <class Check>
int forEachPiece(const nlohmann::json& dump, Check check) {
    // The count lets a caller notice that no piece was visited, in which case the checks would
    // pass without testing anything.
    int n = 0;
    for (const auto& o : dump["objects"])
        if (o["tag"] == "element" && o["active"] == true && o.contains("body")) {
            check(o["body"]);
            ++n;
        }
    return n;
}

// The first Text widget wins; an empty string means that the object has none.
std::string textOf(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json o = scenario::object(dump, name);
    for (const auto& w : o["widgets"])
        if (w["type"] == "Text") return w["text"];
    return "";
}

}  // namespace

SCENARIO_CHECK(play_menu) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto paused = run.dump("paused.json");
    EXPECT_EQ(paused["timeScale"], 0);
    EXPECT_TRUE(shown(paused, "MenuInterface"));
    EXPECT_FALSE(shown(paused, "PlayInterface"));

    // The sliders only store the values; the pieces keep theirs while the panel is open.
    auto sliding = run.dump("sliding.json");
    EXPECT_TRUE(shown(sliding, "SettingsInterface"));
    EXPECT_EQ(sliding["statics"]["Settings.targetMass"], 2.5);
    EXPECT_EQ(sliding["statics"]["Settings.fallingSpeed"], 0);
    EXPECT_EQ(textOf(sliding, "massText"), "2.5");
    EXPECT_EQ(textOf(sliding, "fallingText"), "None");
    // The stored mass is already 2.5 here, while each body still has 1 and falls under gravity.
    int pieces = forEachPiece(sliding, [](const nlohmann::json& b) {
        EXPECT_EQ(b["mass"], 1);
        EXPECT_EQ(b["useGravity"], true);
    });
    EXPECT_GT(pieces, 10);

    auto closed = run.dump("closed.json");
    EXPECT_FALSE(shown(closed, "SettingsInterface"));
    EXPECT_TRUE(shown(closed, "MenuInterface"));  // back where the settings were opened, still paused
    EXPECT_FALSE(shown(closed, "PlayInterface"));
    EXPECT_EQ(closed["timeScale"], 0);
    // The mass is the slider's 2.5. A falling speed of 0, shown as "None", leaves the bodies
    // without gravity and without drag.
    forEachPiece(closed, [](const nlohmann::json& b) {
        EXPECT_EQ(b["mass"], 2.5);
        EXPECT_EQ(b["useGravity"], false);
        EXPECT_EQ(b["drag"], 0);
    });

    auto resumed = run.dump("resumed.json");
    EXPECT_EQ(resumed["timeScale"], 1);
    // Game time has moved on again, now that the time scale is back from 0 to 1.
    EXPECT_GT(resumed["time"].get<double>(), closed["time"].get<double>());
    EXPECT_EQ(resumed["statics"]["Bulldozer.BulldozerOn"], false);
}
