/*
 * Checks the shape of a scene dump and the state shortly after start, then that a second dump
 * shows a changed static value.
 */
#include "tests/scenarios/checks/ScenarioCheck.h"

SCENARIO_CHECK(startup) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    auto d = run.dump("startup.json");
    for (const char* key : {"scene", "frame", "time", "timeScale", "objects", "statics", "sounds", "log"})
        EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_EQ(d["scene"], "Startup");
    EXPECT_EQ(d["frame"], 5);
    // Five frames at 60 a second make about 0.0833 s; the tolerance absorbs floating-point
    // rounding.
    EXPECT_NEAR(d["time"].get<double>(), 5.0 / 60.0, 1e-6);
    auto player = scenario::object(d, "SoundPlayer");
    // The lookups below need an object, so a null result ends the check.
    ASSERT_FALSE(player.is_null());
    EXPECT_EQ(player["tag"], "SoundPlayer");
    for (const char* key : {"id", "path", "name", "tag", "activeSelf", "active", "position", "rotation",
                            "scale", "widgets", "components"})
        EXPECT_TRUE(player.contains(key)) << key;
    EXPECT_EQ(d["statics"]["SettingsPreferences.targetFPS"], 120);
    EXPECT_EQ(d["statics"]["SceneLoader.levelToLoad"], 0);
    EXPECT_EQ(run.dump("after-set.json")["statics"]["SceneLoader.levelToLoad"], 7);
}
