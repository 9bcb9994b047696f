#include <algorithm>
#include <string>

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

}  // namespace

SCENARIO_CHECK(quake_tower) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Heights rest = heightsOf(run.dump("rest.json"));
    ASSERT_GT(rest.top, 25);  // the tall tower stands
    Heights last;
    for (int i = 1; i <= 16; ++i) {
        last = heightsOf(run.dump("shake" + std::to_string(i) + ".json"));
        EXPECT_LE(last.centre, 2 * rest.top) << "after " << i * 0.5 << " s";
    }
    EXPECT_LT(last.centre, rest.centre / 2);  // the tower came down
}
