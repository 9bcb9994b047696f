// A quit before the result card: the level menu shows the wreck's summary for a few seconds.
#include <string>

#include "tests/scenarios/checks/ScenarioCheck.h"

SCENARIO_CHECK(wreck_quit_summary) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const auto wrecking = run.dump("wrecking.json");
    const auto tally = scenario::object(wrecking, "WreckWatcher")["components"]["WreckWatcher"];
    ASSERT_GT(tally["knockedOut"].get<int>(), 0);
    EXPECT_FALSE(scenario::shown(wrecking, "Canvas/PlayInterface/resultCard"));  // not settled yet

    const auto levels = run.dump("levels.json");
    EXPECT_EQ(levels["scene"], "LevelMenu");
    ASSERT_TRUE(scenario::shown(levels, "Canvas/wreckSummary"));
    const std::string said = scenario::widget(levels, "Canvas/wreckSummary/Text", "Text")["text"];
    EXPECT_EQ(said.rfind("Last wreck: ", 0), 0u) << said;
    EXPECT_NE(said.find(" % knocked out "), std::string::npos) << said;
    EXPECT_NE(said.find("\nBest "), std::string::npos) << said;

    EXPECT_FALSE(scenario::shown(run.dump("later.json"), "Canvas/wreckSummary"));  // gone after a few seconds
}
