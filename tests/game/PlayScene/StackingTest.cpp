// Tall structures stand in the play scene until struck: a column of 30 cubes, a 20-layer tower of
// a_Rectangle planks laid crosswise and a 40-cube pyramid stay still for a minute, and a ball thrown at the
// column brings its top half down.
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/level/LevelFileFormat.h"
#include "game/templates/WeaponTemplates.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

// A structure as a level file: template, centre and Euler angles of each piece.
class Structure {
  public:
    void add(const char* shape, Vec3 centre, Vec3 euler = {0, 0, 0}, const char* material = "a_Wood") {
        LevelLine line{shape, centre, euler, Vec3(1), material};
        if (std::string_view(shape) == "a_Rectangle") line.scale = {1, 3, 1};
        levelfile::appendLine(text_, line, NumberFormat{});
    }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

Structure cubeColumn() {
    Structure s;
    for (int k = 0; k < 30; ++k) s.add("h_Cube", {0, 0.5f + float(k), 0});
    return s;
}

// Three planks a layer, each layer across the one below.
Structure plankTower() {
    Structure s;
    for (int k = 0; k < 20; ++k)
        for (float o : {-1.0f, 0.0f, 1.0f}) {
            const float y = 0.5f + float(k);
            if (k % 2 == 0)
                s.add("a_Rectangle", {0, y, o}, {0, 0, 90});  // lying along x
            else
                s.add("a_Rectangle", {o, y, 0}, {90, 0, 0});  // lying along z
        }
    return s;
}

// One cube deep: rows of 10, 9, 8, 7 and 6 cubes, each row half a cube in on both sides.
Structure cubePyramid() {
    Structure s;
    for (int row = 0; row < 5; ++row) {
        const int n = 10 - row;
        for (int i = 0; i < n; ++i)
            s.add("h_Cube", {float(i) - float(n - 1) / 2, 0.5f + float(row), 0}, {0, 0, 0},
                  row % 2 ? "c_Brick" : "b_Stone");
    }
    return s;
}

class Stacking : public GameFixture {
  public:
    // Plays the structure as a level file, as the editor menu's play button does.
    void play(const Structure& s) {
        writeDataFile("structure", s.text());
        LevelLoader::playSaved = true;
        LevelLoader::levelFileName = "structure";
        ASSERT_TRUE(startGame(engine, "PlayScene"));
        frames(1);
        placed = engine.findGameObjectsWithTag("element");
        for (GameObject* p : placed) start.push_back(p->transform().position());
    }
    // The farthest any piece has gone from where it stood.
    float worstMove() const {
        float worst = 0;
        for (std::size_t i = 0; i < placed.size(); ++i)
            worst = std::max(worst, glm::length(placed[i]->transform().position() - start[i]));
        return worst;
    }

    std::vector<GameObject*> placed;
    std::vector<Vec3> start;
};

struct Fixture {
    const char* name;
    Structure (*build)();
    std::size_t pieces;
};
void PrintTo(const Fixture& f, std::ostream* out) {
    *out << f.name;
}

class StructureStands : public Stacking, public ::testing::WithParamInterface<Fixture> {};

TEST_P(StructureStands, ForAMinute) {
    play(GetParam().build());
    ASSERT_EQ(placed.size(), GetParam().pieces);
    float worst = 0;
    for (int s = 0; s < 60; ++s) {
        seconds(1);
        worst = std::max(worst, worstMove());
    }
    EXPECT_LT(worst, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StructureStands,
                         ::testing::Values(Fixture{"CubeColumn", cubeColumn, 30},
                                           Fixture{"PlankTower", plankTower, 60},
                                           Fixture{"CubePyramid", cubePyramid, 40}),
                         [](const ::testing::TestParamInfo<Fixture>& fixture) {
                             return std::string(fixture.param.name);
                         });

TEST_F(Stacking, ABallThrownAtTheColumnBringsItsTopHalfDown) {
    play(cubeColumn());
    seconds(2);
    ASSERT_LT(worstMove(), 0.05f);  // it stood until struck
    GameObject* ball = engine.resources().loadTemplate(weapon_templates::kMediumBall);
    ASSERT_NE(ball, nullptr);
    GameObject& thrown = engine.instantiate(*ball, {0, 15.5f, -12}, identityQuat());
    thrown.getComponent<Rigidbody>()->setVelocity({0, 0, 30});
    seconds(8);
    int down = 0;  // cubes of the top half now lying low
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (start[i].y > 15 && placed[i]->transform().position().y < 5) ++down;
    EXPECT_GE(down, 15);
}

}  // namespace
}  // namespace rubble
