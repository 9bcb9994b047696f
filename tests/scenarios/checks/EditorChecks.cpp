// Checkers of the level editor scenarios: pieces placed with the panel, and the file they are saved to.
#include <cmath>
#include <string>
#include <vector>

#include "ScenarioCheck.h"

namespace {

// The pieces of a dump (objects tagged "element"), in creation order.
std::vector<nlohmann::json> pieces(const nlohmann::json& dump) {
    std::vector<nlohmann::json> out;
    for (const auto& o : dump["objects"])
        if (o["tag"] == "element" && o["active"]) out.push_back(o);
    return out;
}

struct Expected {
    const char* name;
    float x, y, z;
    float yaw;
    const char* material;
};

void expectPiece(const nlohmann::json& piece, const Expected& e) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(piece["name"], e.name);
    EXPECT_NEAR(piece["position"][0].get<double>(), e.x, 1e-4);
    EXPECT_NEAR(piece["position"][1].get<double>(), e.y, 1e-4);
    EXPECT_NEAR(piece["position"][2].get<double>(), e.z, 1e-4);
    EXPECT_NEAR(piece["rotation"][1].get<double>(), e.yaw, 1e-3);
    EXPECT_EQ(piece["material"]["name"], e.material);
}

}  // namespace

SCENARIO_CHECK(editor_place) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const auto opened = run.dump("opened.json");
    EXPECT_EQ(opened["scene"], "LevelEditor");
    ASSERT_EQ(pieces(opened).size(), 1u);
    EXPECT_EQ(scenario::object(opened, "pieceCountText")["widgets"][0]["text"], "1/600");

    const auto placed = run.dump("placed.json");
    const auto all = pieces(placed);
    ASSERT_EQ(all.size(), 4u);
    expectPiece(all[0], {"c_ShortRectangle(Clone)", 10, 0.5f, 10, 0, "c_Brick"});
    expectPiece(all[1], {"a_Rectangle(Clone)", 2, 1.5f, -3, 0, "a_Wood"});
    expectPiece(all[2], {"e_Ball(Clone)", -4, 5, 6, 0, "g_Gold"});
    expectPiece(all[3], {"f_Plank(Clone)", 0.75f, 1, 0, 45, "g_Gold"});
    EXPECT_EQ(scenario::object(placed, "pieceCountText")["widgets"][0]["text"], "4/600");
}
