/*
 * Checks that a player can register with the server and is recognised on the next start. The dumps
 * show the menu, the result of registering and the profile, while prefs.json shows what was stored
 * in between. The server's own exit status is checked last, from a file in the run folder.
 */
#include <fstream>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

// The first widget of `type` on the object named `name`.
nlohmann::json widget(const nlohmann::json& dump, const std::string& name, const std::string& type) {
    // A missing object and a missing widget both end in the failure below. The empty object
    // returned then lets the caller's ["text"] give null instead of throwing, so the remaining
    // checks still run.
    auto o = scenario::object(dump, name);
    if (o.is_object())
        for (const auto& w : o["widgets"])
            if (w.value("type", "") == type) return w;
    ADD_FAILURE() << "no " << type << " on " << name;
    return nlohmann::json::object();
}

// An absent object counts as inactive, so EXPECT_FALSE passes for it too.
bool active(const nlohmann::json& dump, const std::string& name) {
    auto o = scenario::object(dump, name);
    return o.is_object() && o.value("active", false);
}

}  // namespace

SCENARIO_CHECK(online_account) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    auto menu = run.dump("menu.json");
    EXPECT_TRUE(active(menu, "messageOkPanel"));
    EXPECT_FALSE(active(menu, "loadingPanel"));

    auto registered = run.dump("registered.json");
    EXPECT_EQ(registered["scene"], "OnlineAccount");
    EXPECT_EQ(widget(registered, "AfterRegisterText", "Text")["text"],
              "Successfuly registered as scenario_player");
    EXPECT_EQ(widget(registered, "AfterRegisterImage", "Image")["sprite"], "registerSuccess");
    EXPECT_FALSE(active(registered, "BeforeRegister"));

    // The id the server handed out is stored, and the second start found the profile with it.
    std::ifstream in(run.folder / "prefs.json");
    // With exceptions off, a missing or broken file gives a discarded value, which the is_object()
    // assertion turns down.
    auto prefs = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    ASSERT_TRUE(prefs.contains("ONLINE_UID"));
    // The server picks the id, so only its length can be known beforehand.
    EXPECT_EQ(prefs["ONLINE_UID"].get<std::string>().size(), 32u);

    auto profile = run.dump("profile.json");
    EXPECT_TRUE(active(profile, "UploadPanel"));
    EXPECT_FALSE(active(profile, "RegisterPanel"));
    EXPECT_EQ(widget(profile, "UsernameDisplay", "Text")["text"], "scenario_player");
    EXPECT_EQ(widget(profile, "NbUploadDisplay", "Text")["text"], "0");
    EXPECT_EQ(widget(profile, "LastUploadDisplay", "Text")["text"], " no recent upload");

    std::ifstream serverStatus(run.folder / "server-status.txt");
    std::string s;
    // If the file is missing or empty, s stays empty and the comparison fails.
    serverStatus >> s;
    EXPECT_EQ(s, "0") << "rubble-server did not stop cleanly on SIGTERM";
}
