// Checkers of the weapon scenarios: balls launched and taken back, bombs laid and set off.
#include <string>
#include <vector>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

// The launched objects whose name is `name`, in creation order (children are left out).
std::vector<nlohmann::json> launchedNamed(const nlohmann::json& dump, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& o : dump["objects"])
        if (o["name"] == name && o["path"] == name) out.push_back(o);
    return out;
}

std::vector<nlohmann::json> remoteBombs(const nlohmann::json& dump) {
    std::vector<nlohmann::json> out;
    for (const auto& o : dump["objects"])
        if (o["tag"] == "remoteBomb" && o["path"].get<std::string>().find('/') == std::string::npos)
            out.push_back(o);
    return out;
}

long countOf(const nlohmann::json& list, const std::string& value) {
    long n = 0;
    for (const auto& v : list) n += (v.is_string() ? v.get<std::string>() : v.value("text", "")) == value;
    return n;
}

bool buttonInteractable(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json button = scenario::object(dump, name);
    for (const auto& w : button["widgets"])
        if (w["type"] == "Button") return w["interactable"];
    ADD_FAILURE() << name << " has no button";
    return false;
}

}  // namespace

SCENARIO_CHECK(launch_and_undo) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const auto launched = run.dump("launched.json");
    auto balls = launchedNamed(launched, "SmallBall(Clone)");
    ASSERT_EQ(balls.size(), 3u);
    for (const auto& b : balls) EXPECT_TRUE(b["active"]);
    EXPECT_GE(countOf(launched["sounds"], "Menu"), 3);
    EXPECT_TRUE(buttonInteractable(launched, "undoButton"));
    EXPECT_EQ(scenario::object(launched, "undoButton")["components"]["Undo"]["LastSpawned"].size(), 3u);

    // The newest goes first.
    const auto first = run.dump("undo1.json");
    balls = launchedNamed(first, "SmallBall(Clone)");
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_TRUE(balls[0]["active"]);
    EXPECT_TRUE(balls[1]["active"]);
    EXPECT_FALSE(balls[2]["active"]);
    EXPECT_EQ(countOf(first["log"], "Undo : SmallBall(Clone)"), 1);

    // Two more take the rest; the fourth press on the greyed button does nothing at all.
    const auto undone = run.dump("undone.json");
    for (const auto& b : launchedNamed(undone, "SmallBall(Clone)")) EXPECT_FALSE(b["active"]);
    EXPECT_EQ(countOf(undone["log"], "Undo : SmallBall(Clone)"), 2);
    EXPECT_EQ(countOf(undone["log"], "Nothing to remove"), 0);
    EXPECT_FALSE(buttonInteractable(undone, "undoButton"));
}

SCENARIO_CHECK(detonate_bombs) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const auto laid = run.dump("laid.json");
    EXPECT_EQ(scenario::object(laid, "weaponText")["widgets"][0]["text"], "Big Remote Bomb");
    auto bombs = remoteBombs(laid);
    ASSERT_EQ(bombs.size(), 3u);
    const char* names[] = {"SmallRemoteBomb(Clone)", "MediumRemoteBomb(Clone)", "BigRemoteBomb(Clone)"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bombs[i]["name"], names[i]);
        EXPECT_TRUE(bombs[i]["active"]);
        EXPECT_FALSE(bombs[i]["components"]["remoteBomb"]["hasCollided"]);  // still falling
    }
    EXPECT_TRUE(scenario::object(laid, "detonateButton")["active"]);

    // Taking back the big bomb leaves two in play and the button shown.
    const auto undone = run.dump("undone.json");
    bombs = remoteBombs(undone);
    EXPECT_TRUE(bombs[0]["active"]);
    EXPECT_TRUE(bombs[1]["active"]);
    EXPECT_FALSE(bombs[2]["active"]);
    EXPECT_TRUE(scenario::object(undone, "detonateButton")["active"]);

    // The two explode in mid-air, the undone one does not, and the button hides.
    const auto detonated = run.dump("detonated.json");
    for (const auto& b : remoteBombs(detonated)) EXPECT_FALSE(b["active"]);
    EXPECT_EQ(countOf(detonated["sounds"], "Bomb"), 2);
    EXPECT_FALSE(scenario::object(detonated, "detonateButton")["active"]);
    for (int i = 0; i < 2; ++i) {
        const auto before = bombs[i]["position"][1].get<double>();
        const auto after = remoteBombs(detonated)[i]["position"][1].get<double>();
        EXPECT_GT(after, 10) << "exploded high above the ground";
        EXPECT_LE(after, before);
    }
}
