#include <cmath>
#include <string>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

// Pieces resting on the deck (1.2 up) between the cab and the blade, in the bulldozer's frame (it faces +z
// and is not steered here), where they would fill the cab camera's view.
std::string piecesOnTheDeck(const nlohmann::json& dump) {
    const nlohmann::json* dozer = nullptr;
    for (const auto& o : dump["objects"])
        if (o["name"] == "Bulldozer") dozer = &o;
    if (!dozer) return "no bulldozer";
    const auto& d = (*dozer)["position"];
    std::string found;
    for (const auto& o : dump["objects"]) {
        if (o["tag"] != "element" || !o["active"].get<bool>()) continue;
        const auto& p = o["position"];
        const double x = p[0].get<double>() - d[0].get<double>(), y = p[1].get<double>() - d[1].get<double>(),
                     z = p[2].get<double>() - d[2].get<double>();
        if (std::abs(x) < 1.5 && y > 1 && y < 2.3 && z > 0.2 && z < 2)
            found += o["name"].get<std::string>() + " at " + std::to_string(x) + " " + std::to_string(y) +
                     " " + std::to_string(z) + "; ";
    }
    return found;
}

}  // namespace

SCENARIO_CHECK(bulldozer_cab_view) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    for (const char* dump : {"pushing.json", "through.json", "stopped.json"})
        EXPECT_EQ(piecesOnTheDeck(run.dump(dump)), "") << dump;
}
