/*
 * Checks that changed settings show up in three places: the live values and preview in the menu,
 * the preferences file on disk, and a level opened afterwards. The same numbers are expected in
 * the statics and in the file, and the same sky and ground in the menu and in the level. The
 * helper finds a component by its object's name and its type.
 */
#include <fstream>
#include <string>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

// Returns a pointer into `dump`, which must outlive it, or null. Objects of that name that lack
// the component are passed over.
const nlohmann::json* componentOf(const nlohmann::json& dump, const std::string& object,
                                  const std::string& type) {
    for (const auto& o : dump["objects"])
        if (o["name"] == object && o["components"].contains(type)) return &o["components"][type];
    return nullptr;
}

}  // namespace

SCENARIO_CHECK(settings_menu) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto opened = run.dump("opened.json");
    EXPECT_EQ(opened["scene"], "SettingsMenu");
    EXPECT_EQ(opened["skybox"], "Sky_ClearDay");
    EXPECT_EQ(opened["sounds"].size(), 0u);

    auto changed = run.dump("changed.json");
    const auto& s = changed["statics"];
    EXPECT_EQ(s["SettingsPreferences.fpsCounter"], 0);
    EXPECT_EQ(s["SettingsPreferences.sounds"], 0);
    EXPECT_EQ(s["SettingsPreferences.reducedParticles"], 1);
    EXPECT_EQ(s["SettingsPreferences.skyBox"], 4);
    EXPECT_EQ(s["SettingsPreferences.ground"], 7);
    EXPECT_EQ(changed["skybox"], "Sky_Overcast");  // the preview behind the menu follows at once
    EXPECT_EQ(scenario::object(changed, "Ground")["material"]["name"], "Ground Dark soil");

    // The store holds every change.
    std::ifstream in(run.folder / "prefs.json");
    // With exceptions turned off, text that does not parse gives a discarded value instead of
    // throwing.
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(prefs["fpsCounter"], 0);
    EXPECT_EQ(prefs["sounds"], 0);
    EXPECT_EQ(prefs["reducedParticles"], 1);
    EXPECT_EQ(prefs["skyBoxV2"], 4);
    EXPECT_EQ(prefs["ground"], 7);

    auto level = run.dump("level.json");
    EXPECT_EQ(level["scene"], "PlayScene");
    EXPECT_EQ(level["skybox"], "Sky_Overcast");
    EXPECT_EQ(scenario::object(level, "Ground")["material"]["name"], "Ground Dark soil");
    const nlohmann::json* light = componentOf(level, "Directional Light", "Light");
    // Must stop here on null, because the next line dereferences the pointer.
    ASSERT_NE(light, nullptr);
    EXPECT_EQ((*light)["shadows"], "None");
    EXPECT_EQ(scenario::object(level, "panelFPS")["activeSelf"], false);
}
