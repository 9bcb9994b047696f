/*
 * Checks that the ground shakes within limits, comes back to rest and tilts gradually, by
 * comparing its position and rotation between dumps.
 */
#include <cmath>
#include <string>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

double at(const nlohmann::json& dump, const char* field, int axis) {
    return scenario::object(dump, "Ground")[field][axis].get<double>();
}

bool heard(const nlohmann::json& dump, const std::string& event) {
    for (const auto& s : dump["sounds"])
        if (s == event) return true;
    return false;
}

}  // namespace

SCENARIO_CHECK(quake) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto rest = run.dump("rest.json");
    auto shaking = run.dump("shaking.json");
    auto stopped = run.dump("stopped.json");
    // at() would throw on a missing ground, so the check stops here instead.
    ASSERT_FALSE(scenario::object(rest, "Ground").is_null());

    const double dx = at(shaking, "position", 0) - at(rest, "position", 0);
    const double dy = at(shaking, "position", 1) - at(rest, "position", 1);
    const double dz = at(shaking, "position", 2) - at(rest, "position", 2);
    // Absolute values keep opposite shifts from cancelling out, so movement along a single axis is
    // enough.
    EXPECT_GT(std::abs(dx) + std::abs(dy) + std::abs(dz), 0);  // at the slider's starting intensity
    // The 1e-5 leaves room for rounding when a shift reaches its limit.
    EXPECT_LE(std::abs(dx), 0.35 + 1e-5);
    EXPECT_LE(std::abs(dy), 0.75 + 1e-5);
    EXPECT_LE(std::abs(dz), 0.35 + 1e-5);
    EXPECT_TRUE(heard(shaking, "Seisme"));

    // Compared exactly, so even a tiny leftover shift fails.
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(at(stopped, "position", axis), at(rest, "position", axis));
    EXPECT_TRUE(heard(stopped, "SeismeStop"));

    // About 39 % of a 20 degree tilt after a second.
    EXPECT_NEAR(at(run.dump("tilted.json"), "rotation", 0), 20 * (1 - std::exp(-0.5)), 0.3);
}
