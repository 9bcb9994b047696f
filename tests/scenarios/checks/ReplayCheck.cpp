// The instant replay of a bomb going off, played at a quarter of the speed, with a photo taken from it.
#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

nlohmann::json replayOf(const nlohmann::json& dump) {
    return scenario::object(dump, "Replay")["components"];
}

// The scene's objects but the replay's and photo mode's own controls, which show what was last done.
// The stand-ins are left out too: a closed replay's are gone by the end of the frame that closed it.
nlohmann::json world(const nlohmann::json& dump) {
    nlohmann::json out = nlohmann::json::array();
    for (auto o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind("Canvas/ReplayInterface", 0) == 0 || path.rfind("PhotoCanvas", 0) == 0 ||
            path == "Replay")
            continue;
        if (o["name"] == "ReplayBody" || o["name"] == "ReplayEffect") continue;
        if (path == "dropMarker") continue;  // it follows the pointer, which the photo's tap moved
        if (path.rfind("Canvas/PlayInterface", 0) == 0) {  // hidden while the replay shows
            o.erase("active");
            if (path == "Canvas/PlayInterface") o.erase("activeSelf");
        }
        o["components"].erase("FPScounter");  // it measures frames, not the scene
        out.push_back(o);
    }
    return out;
}

int activeNamed(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["name"] == name && o["active"] == true;
    return n;
}

}  // namespace

SCENARIO_CHECK(replay_bomb) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    // The replay opens a second after the bomb went off, on the frozen game.
    const auto opened = run.dump("opened.json");
    EXPECT_EQ(opened["timeScale"], 0);
    EXPECT_EQ(replayOf(opened)["ReplayPlayer"]["open"], true);

    // Seven and a half seconds at a quarter of the speed show the recording's first 1.9 s, just past the
    // explosion (1.6 s in), whose effects show among the recorded bodies.
    const auto replaying = run.dump("replaying.json");
    const auto player = replayOf(replaying)["ReplayPlayer"];
    EXPECT_TRUE(player["open"]);
    EXPECT_EQ(player["speed"], 0.25);
    EXPECT_NEAR(player["cursor"].get<double>(), 1.9, 0.06);
    EXPECT_GT(player["duration"].get<double>(), 2.5);
    EXPECT_EQ(replaying["timeScale"], 0);
    EXPECT_EQ(replaying["time"], opened["time"]);  // the game stands still
    EXPECT_GT(activeNamed(replaying, "ReplayBody"), 20);
    EXPECT_GT(activeNamed(replaying, "ReplayEffect"), 0);

    // Headless nothing is drawn: the photo is refused with a message, and no file pretends to be one.
    const auto photo = run.dump("photo.json");
    EXPECT_EQ(replayOf(photo)["PhotoMode"]["open"], true);
    EXPECT_EQ(replayOf(photo)["PhotoMode"]["message"],
              "Cannot save the photo: there is no window to take it from");
    EXPECT_EQ(scenario::object(photo, "Canvas")["active"], false);  // the interface is hidden
    EXPECT_EQ(scenario::object(photo, "photoMessage")["active"], true);

    // Closing gives back the scene as it was.
    const auto after = run.dump("after.json");
    EXPECT_TRUE(world(after) == world(opened))
        << nlohmann::json::diff(world(opened), world(after)).dump().substr(0, 2000);
    EXPECT_EQ(replayOf(after)["ReplayPlayer"]["open"], false);
    EXPECT_EQ(after["time"], opened["time"]);
    EXPECT_EQ(after["timeScale"], 1);
}
