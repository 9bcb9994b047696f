#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

// Top of the highest active piece (its centre plus half its tallest side), and its centre height.
struct Heights {
    double top = 0, centre = 0;
};
Heights heightsOf(const nlohmann::json& dump) {
    Heights h;
    for (const auto& o : dump["objects"]) {
        if (o["tag"] != "element" || !o["active"].get<bool>()) continue;
        const auto& s = o["scale"];
        const double y = o["position"][1].get<double>();
        const double half = std::max({s[0].get<double>(), s[1].get<double>(), s[2].get<double>()}) / 2;
        h.top = std::max(h.top, y + half);
        h.centre = std::max(h.centre, y);
    }
    return h;
}

// How far the middle piece rose from where it stood at rest: the tower's hop, if it is lifted whole.
double medianLift(const nlohmann::json& rest, const nlohmann::json& dump) {
    std::map<int, double> restY;
    for (const auto& o : rest["objects"])
        if (o["tag"] == "element") restY[o["id"].get<int>()] = o["position"][1].get<double>();
    std::vector<double> lifts;
    for (const auto& o : dump["objects"]) {
        auto it = restY.find(o["id"].get<int>());
        if (it != restY.end()) lifts.push_back(o["position"][1].get<double>() - it->second);
    }
    if (lifts.empty()) return 0;
    std::nth_element(lifts.begin(), lifts.begin() + lifts.size() / 2, lifts.end());
    return lifts[lifts.size() / 2];
}

}  // namespace

SCENARIO_CHECK(quake_tower) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Heights rest = heightsOf(run.dump("rest.json"));
    ASSERT_GT(rest.top, 25);  // the tall tower stands
    // The ground's first jumps shake the tower where it stands rather than lifting it whole into the air.
    for (int i = 1; i <= 2; ++i)
        EXPECT_LT(medianLift(run.dump("rest.json"), run.dump("shake" + std::to_string(i) + ".json")), 2)
            << "after " << i * 0.5 << " s";
    Heights last;
    for (int i = 1; i <= 16; ++i) {
        last = heightsOf(run.dump("shake" + std::to_string(i) + ".json"));
        EXPECT_LE(last.centre, 2 * rest.top) << "after " << i * 0.5 << " s";
    }
    EXPECT_LT(last.centre, rest.centre / 2);  // the tower came down
}
