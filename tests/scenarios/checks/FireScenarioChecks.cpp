// Checker of the fire ball scenario: the fire settings panel with the fire ball, the launch and the
// extinguish button.
#include <string>
#include <vector>

#include "tests/scenarios/checks/ScenarioCheck.h"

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

// Pieces whose fire state has `flag` set.
std::vector<nlohmann::json> piecesWith(const nlohmann::json& dump, const char* flag) {
    std::vector<nlohmann::json> out;
    for (const auto& o : dump["objects"])
        if (o["tag"] == "element" && o["components"]["ElementScript"].value(flag, false)) out.push_back(o);
    return out;
}

const nlohmann::json* byId(const nlohmann::json& dump, const nlohmann::json& id) {
    for (const auto& o : dump["objects"])
        if (o["id"] == id) return &o;
    return nullptr;
}

long countOf(const nlohmann::json& sounds, const std::string& event) {
    long n = 0;
    for (const auto& s : sounds) n += s == event;
    return n;
}

}  // namespace

SCENARIO_CHECK(burn_piece) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_TRUE(piecesWith(run.dump("aimed.json"), "isBurning").empty());

    // The ball lands on one piece: both the ball and the piece raise "OnFire", the flame shows.
    const auto lit = run.dump("lit.json");
    const auto burning = piecesWith(lit, "isBurning");
    ASSERT_EQ(burning.size(), 1u);
    EXPECT_EQ(countOf(lit["sounds"], "OnFire"), 2);
    const auto balls = fireBalls(lit);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_FALSE(balls[0]["active"]);
    EXPECT_TRUE(scenario::object(lit, "extinguishButton")["active"]);
    const nlohmann::json piece = burning[0];
    long flamesShown = 0;  // piece paths are not unique: count the flames instead
    for (const auto& o : lit["objects"]) flamesShown += o["name"] == "fire(Clone)" && o["active"];
    EXPECT_EQ(flamesShown, 1);
    const std::string material = piece["material"]["name"];

    // Twenty seconds on it is burnt out: black on its own material, shrunk twice; the fire has spread
    // to other pieces, and a piece of the same material that never caught keeps its colour.
    const auto burnt = run.dump("burnt.json");
    const nlohmann::json* after = byId(burnt, piece["id"]);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE((*after)["components"]["ElementScript"]["finishedBurning"]);
    EXPECT_EQ((*after)["material"]["color"], nlohmann::json({0, 0, 0, 1}));
    EXPECT_NEAR((*after)["scale"][0].get<double>(), piece["scale"][0].get<double>() * 0.986 * 0.986, 1e-4);
    EXPECT_GT(piecesWith(burnt, "isBurning").size(), 1u);
    bool untouchedKeepsColour = false;
    for (const auto& o : burnt["objects"])
        if (o["tag"] == "element" && o["material"]["name"] == material &&
            !o["components"]["ElementScript"]["isBurning"])
            untouchedKeepsColour = o["material"]["color"] == piece["material"]["color"];
    EXPECT_TRUE(untouchedKeepsColour);
}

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
