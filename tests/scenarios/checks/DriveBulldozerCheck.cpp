/*
 * Follows the bulldozer through one run: switched on, driven ahead, turned, seen from several
 * cameras and switched off. Each stage has its own dump, and the distance driven is the difference
 * between two of them, so it does not depend on the starting place.
 */
#include <string>
#include <vector>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

// Axis 0, 1 and 2 are x, y and z. The object must be in the dump, or get<double>() throws on a
// null value.
double coordinate(const nlohmann::json& dump, const char* field, int axis) {
    return scenario::object(dump, "Bulldozer")[field][axis].get<double>();
}

}  // namespace

SCENARIO_CHECK(drive_bulldozer) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto start = run.dump("start.json");
    auto bulldozer = scenario::object(start, "Bulldozer");
    ASSERT_FALSE(bulldozer.is_null());
    EXPECT_EQ(bulldozer["active"], true);
    EXPECT_EQ(scenario::object(start, "bulldozerPlatform")["active"], true);
    EXPECT_EQ(scenario::object(start, "BulldozerInterface")["active"], true);
    EXPECT_EQ(scenario::object(start, "PlayInterface")["active"], false);
    EXPECT_EQ(start["statics"]["Bulldozer.BulldozerOn"], true);
    EXPECT_NEAR(coordinate(start, "position", 2), -42.5, 0.05);

    // About a second at 15 units a second, straight ahead.
    auto driving = run.dump("driving.json");
    // At 15 units a second, the 12 to 16 units allowed mean about 0.8 to 1.07 seconds of driving.
    const double travelled = coordinate(driving, "position", 2) - coordinate(start, "position", 2);
    EXPECT_GT(travelled, 12);
    EXPECT_LT(travelled, 16);
    EXPECT_NEAR(scenario::object(driving, "Bulldozer")["body"]["velocity"][2].get<double>(), 15, 0.3);
    EXPECT_NEAR(coordinate(driving, "position", 0), 0, 0.05);

    // 2.5 degrees a physics step for about ten steps, then standing still.
    auto turned = run.dump("turned.json");
    // Ten steps make 25 degrees; a tolerance of 3 lets one step more (27.5) or fewer (22.5) pass.
    EXPECT_NEAR(coordinate(turned, "rotation", 1), 25, 3);
    EXPECT_NEAR(scenario::object(turned, "Bulldozer")["body"]["velocity"][2].get<double>(), 0, 0.05);

    std::vector<std::string> places;
    // Kept in a variable because, before C++23, looping straight over run.dump(...)["log"] would
    // refer into a destroyed temporary.
    const nlohmann::json cameras = run.dump("cameras.json");
    for (const auto& line : cameras["log"])
        if (line["text"].get<std::string>().rfind("Pos", 0) == 0) places.push_back(line["text"]);
    EXPECT_EQ(places, (std::vector<std::string>{"Pos2", "Pos3", "Pos1"}));

    auto closed = run.dump("closed.json");
    EXPECT_EQ(closed["statics"]["Bulldozer.BulldozerOn"], false);
    EXPECT_EQ(scenario::object(closed, "Bulldozer")["active"], true);  // stays in the scene
    EXPECT_EQ(scenario::object(closed, "PlayInterface")["active"], true);
}
