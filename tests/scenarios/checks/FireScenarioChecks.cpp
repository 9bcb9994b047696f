// Checker of the fire ball scenario: the fire settings panel with the fire ball, the launch and the
// extinguish button.
#include <string>

#include "ScenarioCheck.h"

namespace {

std::string textOf(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json object = scenario::object(dump, name);
    for (const auto& w : object["widgets"])
        if (w["type"] == "Text") return w["text"];
    ADD_FAILURE() << name << " has no text";
    return {};
}

// Launched fire balls (roots only), in creation order.
std::vector<nlohmann::json> fireBalls(const nlohmann::json& dump) {
    std::vector<nlohmann::json> out;
    for (const auto& o : dump["objects"])
        if (o["tag"] == "fireBall" && o["path"] == o["name"]) out.push_back(o);
    return out;
}

}  // namespace

SCENARIO_CHECK(fire_ball) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const auto selected = run.dump("selected.json");
    EXPECT_EQ(textOf(selected, "weaponText"), "Fire Ball");
    EXPECT_TRUE(scenario::object(selected, "fireUI")["active"]);
    EXPECT_EQ(textOf(selected, "allowBottomText"), "Only up");
    const auto& statics = selected["statics"];
    EXPECT_EQ(statics["FireSettings.burnStep"], 4);
    EXPECT_NEAR(statics["FireSettings.damageFactor"].get<double>(), 0.986, 1e-6);
    EXPECT_NEAR(statics["FireSettings.spreadProbability"].get<double>(), 0.6, 1e-6);
    EXPECT_EQ(statics["FireSettings.numberOfStep"], 7);
    EXPECT_EQ(statics["FireSettings.allowBottom"], false);
    EXPECT_FALSE(scenario::object(selected, "extinguishButton")["active"]);

    const auto tuned = run.dump("tuned.json");
    EXPECT_EQ(textOf(tuned, "allowBottomText"), "Up and Down");
    EXPECT_EQ(tuned["statics"]["FireSettings.allowBottom"], true);
    EXPECT_EQ(tuned["statics"]["FireSettings.burnStep"], 6);
    EXPECT_EQ(textOf(tuned, "burnStepLabel"), "Burn step: 6.0 s");

    const auto launched = run.dump("launched.json");
    auto balls = fireBalls(launched);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]["name"], "FireBall(Clone)");
    EXPECT_TRUE(balls[0]["active"]);
    EXPECT_TRUE(scenario::object(launched, "extinguishButton")["active"]);

    const auto extinguished = run.dump("extinguished.json");
    balls = fireBalls(extinguished);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_FALSE(balls[0]["active"]);
    EXPECT_FALSE(scenario::object(extinguished, "extinguishButton")["active"]);

    // Another weapon hides the panel.
    EXPECT_FALSE(scenario::object(run.dump("shuriken.json"), "fireUI")["active"]);
}
