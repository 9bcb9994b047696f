#include <filesystem>

#include "tests/scenarios/checks/ScenarioCheck.h"

SCENARIO_CHECK(bad_line) {
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.stderrText.find("line 4"), std::string::npos) << run.stderrText;
    EXPECT_EQ(run.dump("before.json")["frame"], 2);
    EXPECT_FALSE(std::filesystem::exists(run.folder / "after.json"));
}
