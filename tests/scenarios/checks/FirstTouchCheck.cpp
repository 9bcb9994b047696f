// Checker of the first-touch scenarios: on levels 1, 8 and 13 every launching weapon, tapped once from the
// level's opening view (the drop weapons after a one-second tilt), moves pieces within three seconds, and
// the fire ball sets pieces burning.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

constexpr int kWeapons = 11;
constexpr int kFireBall = 9;

// Pieces that left their place by more than 0.3 units, or left play (the bouncing ball takes them away).
int piecesMoved(const nlohmann::json& before, const nlohmann::json& after) {
    std::unordered_map<long, nlohmann::json> later;
    for (const auto& o : after["objects"]) later[o["id"].get<long>()] = o;
    int moved = 0;
    for (const auto& o : before["objects"]) {
        if (o["tag"] != "element" || !o["active"]) continue;
        auto it = later.find(o["id"].get<long>());
        if (it == later.end() || !it->second["active"]) {
            ++moved;
            continue;
        }
        double d2 = 0;
        for (int k = 0; k < 3; ++k) {
            const double d = o["position"][k].get<double>() - it->second["position"][k].get<double>();
            d2 += d * d;
        }
        moved += d2 > 0.3 * 0.3;
    }
    return moved;
}

int piecesBurning(const nlohmann::json& dump) {
    int burning = 0;
    for (const auto& o : dump["objects"])
        if (o["tag"] == "element" && o["components"].contains("ElementScript"))
            burning += o["components"]["ElementScript"].value("isBurning", false);
    return burning;
}

double highestPiece(const nlohmann::json& dump) {
    double top = 0;
    for (const auto& o : dump["objects"])
        if (o["tag"] == "element" && o["active"]) top = std::max(top, o["position"][1].get<double>());
    return top;
}

void checkFirstTouch(const scenario::Run& run, const std::array<int, kWeapons>& atLeast) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::string table;
    for (int w = 0; w < kWeapons; ++w) {
        const auto before = run.dump("before" + std::to_string(w) + ".json");
        const auto after = run.dump("after" + std::to_string(w) + ".json");
        // The fire ball moves nothing: it sets the piece it strikes alight, and the fire spreads for 15 s.
        const int result =
            w == kFireBall ? piecesBurning(run.dump("burning9.json")) : piecesMoved(before, after);
        table += " " + std::to_string(result);
        EXPECT_GE(result, atLeast[std::size_t(w)]) << "weapon " << w;
    }
    std::printf("first touch, weapons 0-10:%s\n", table.c_str());
}

}  // namespace

// Weapons: small, medium, big ball; small, medium, big bomb; bouncing ball; capsule; rocket; fire ball;
// shuriken. Each thrown or dropped weapon moves 10 pieces at least, a bomb 20; the fire ball, thrown at the
// structure, has 5 pieces burning 15 s after the tap.
constexpr std::array<int, kWeapons> kGoals{10, 10, 10, 20, 20, 20, 10, 10, 10, 5, 10};
SCENARIO_CHECK(first_touch_level1) {
    checkFirstTouch(run, kGoals);
    // The big bomb lands on the tower's top floor and brings its highest piece down by a third at least.
    const double before = highestPiece(run.dump("before5.json"));
    const double settled = highestPiece(run.dump("settled5.json"));
    EXPECT_LE(settled, before * 2 / 3) << "from " << before;
}
SCENARIO_CHECK(first_touch_level8) {
    checkFirstTouch(run, kGoals);
}
SCENARIO_CHECK(first_touch_level13) {
    checkFirstTouch(run, kGoals);
}
