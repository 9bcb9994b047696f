// Checkers of the level editor scenarios: pieces placed with the panel, and the file they are saved to.
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

// The pieces of a dump (objects tagged "element"), in creation order.
std::vector<nlohmann::json> pieces(const nlohmann::json& dump) {
    // Inactive pieces are dropped, so an index into the result counts active pieces only.
    std::vector<nlohmann::json> out;
    for (const auto& o : dump["objects"])
        if (o["tag"] == "element" && o["active"]) out.push_back(o);
    return out;
}

// What one piece should look like in a dump. The yaw is the y rotation in degrees, and the two
// pointers are meant for string literals, as nothing is copied.
struct Expected {
    const char* name;
    float x, y, z;
    float yaw;
    const char* material;
};

// Compares name, position, yaw and material; scale and the other two rotation axes are left out.
// The trace puts the piece's name on each failure, which the bare numbers would not show.
void expectPiece(const nlohmann::json& piece, const Expected& e) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(piece["name"], e.name);
    EXPECT_NEAR(piece["position"][0].get<double>(), e.x, 1e-4);
    EXPECT_NEAR(piece["position"][1].get<double>(), e.y, 1e-4);
    EXPECT_NEAR(piece["position"][2].get<double>(), e.z, 1e-4);
    EXPECT_NEAR(piece["rotation"][1].get<double>(), e.yaw, 1e-3);
    EXPECT_EQ(piece["material"]["name"], e.material);
}

// Binary mode keeps line ends as they were written. A file that cannot be opened reads as an empty
// string, so comparing it with expected text fails.
std::string dataFile(const scenario::Run& run, const std::string& name) {
    std::ifstream in(run.folder / "data" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Checks the placed pieces twice, first as objects in a dump and then, in the same order, as lines
// of the saved file.
SCENARIO_CHECK(editor_place) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const auto opened = run.dump("opened.json");
    EXPECT_EQ(opened["scene"], "LevelEditor");
    // One piece is there before any are placed, so three more give the 4 of "4/600" below.
    ASSERT_EQ(pieces(opened).size(), 1u);
    EXPECT_EQ(scenario::object(opened, "pieceCountText")["widgets"][0]["text"], "1/600");

    const auto placed = run.dump("placed.json");
    const auto all = pieces(placed);
    // Asserted rather than expected, because all[0] to all[3] are indexed next and a shorter list
    // would be read past its end.
    ASSERT_EQ(all.size(), 4u);
    expectPiece(all[0], {"c_ShortRectangle(Clone)", 10, 0.5f, 10, 0, "c_Brick"});
    expectPiece(all[1], {"a_Rectangle(Clone)", 2, 1.5f, -3, 0, "a_Wood"});
    expectPiece(all[2], {"e_Ball(Clone)", -4, 5, 6, 0, "g_Gold"});
    expectPiece(all[3], {"f_Plank(Clone)", 0.75f, 1, 0, 45, "g_Gold"});
    EXPECT_EQ(scenario::object(placed, "pieceCountText")["widgets"][0]["text"], "4/600");

    // "//" separates the fields: the name comes first, then position, rotation, three more numbers
    // and the material. The plank's line starts with position 0.75, 1, 0 and rotation 0, 45, 0,
    // the values checked in the dump above.
    EXPECT_EQ(dataFile(run, "house"),
              "c_ShortRectangle(Clone)//10//0.5//10//0//0//0//1//1//2//c_Brick\n"
              "a_Rectangle(Clone)//2//1.5//-3//0//0//0//1//3//1//a_Wood\n"
              "e_Ball(Clone)//-4//5//6//0//0//0//1//1//1//g_Gold\n"
              "f_Plank(Clone)//0.75//1//0//0//45//0//4//0.5//1//g_Gold\n");
    const auto saved = run.dump("saved.json");
    // One matching line anywhere in the log is enough, since |= never turns the flag back to
    // false.
    bool exported = false;
    for (const auto& l : saved["log"]) exported |= l["text"] == "Exportation des éléments terminée !";
    EXPECT_TRUE(exported);
}

// Follows a level from the editor into a test play, back again and out to the menu, then reads the
// file that was saved.
SCENARIO_CHECK(editor_test_play) {
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const auto opened = run.dump("opened.json");
    EXPECT_EQ(opened["scene"], "LevelEditor");
    ASSERT_EQ(pieces(opened).size(), 1u);
    EXPECT_TRUE(opened["statics"]["TryMap.isEditorMap"]);

    // The test play: the file as saved, under physics, with the way back shown.
    const auto tested = run.dump("tested.json");
    EXPECT_EQ(tested["scene"], "PlayScene");
    const auto played = pieces(tested);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0]["name"], "h_Cube(Clone)");
    EXPECT_EQ(played[1]["name"], "e_Ball(Clone)");
    // A body that is not kinematic is moved by the physics; in the editor the pieces are kinematic
    // and stay where they were put.
    for (const auto& p : played) EXPECT_FALSE(p["body"]["isKinematic"]);
    EXPECT_TRUE(scenario::object(tested, "backToEditorButton")["active"]);
    bool menuSound = false;
    for (const auto& s : tested["sounds"]) menuSound |= s == "Menu";
    EXPECT_TRUE(menuSound);

    // Back in the editor: the same two pieces, hanging still.
    const auto back = run.dump("back.json");
    EXPECT_EQ(back["scene"], "LevelEditor");
    const auto reopened = pieces(back);
    ASSERT_EQ(reopened.size(), 2u);
    for (const auto& p : reopened) EXPECT_TRUE(p["body"]["isKinematic"]);
    // The ball is at the place and with the material its line in the file gives, whatever the
    // physics did to it during the test play.
    expectPiece(reopened[1], {"e_Ball(Clone)", -5, 0.5f, 2, 0, "a_Wood"});

    // Saved on leaving, with the piece placed after the way back.
    EXPECT_EQ(run.dump("quit.json")["scene"], "EditorMenu");
    // Three lines, although the reopened level held two pieces: the last one is the rectangle
    // placed after that dump was taken.
    EXPECT_EQ(dataFile(run, "Castle"),
              "h_Cube(Clone)//3//0.5//3//0//0//0//1//1//1//c_Brick\n"
              "e_Ball(Clone)//-5//0.5//2//0//0//0//1//1//1//a_Wood\n"
              "a_Rectangle(Clone)//0//1.5//-4//0//0//0//1//3//1//b_Stone\n");
}
