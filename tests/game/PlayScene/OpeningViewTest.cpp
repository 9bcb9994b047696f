// The view a level opens with on a phone: every piece shows on the screen, clear of the buttons and the
// weapon bar at the top and the joysticks at the bottom, upright and turned, and again after a turn of
// the phone before the player has moved the view.
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/SceneLoader.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

struct Screen {
    int width, height;
};

struct OpeningCase {
    int level;
    Screen screen;
};

std::string caseName(const ::testing::TestParamInfo<OpeningCase>& info) {
    const OpeningCase& c = info.param;
    return "Level" + std::to_string(c.level) + "_" + std::to_string(c.screen.width) + "x" +
           std::to_string(c.screen.height);
}

class OpeningView : public GameFixture, public ::testing::WithParamInterface<OpeningCase> {
  public:
    void open(const OpeningCase& c) {
        engine.setScreenSize(c.screen.width, c.screen.height);
        SceneLoader::levelToLoad = c.level;
        ASSERT_TRUE(startGame(engine, "PlayScene"));
        frames(3);  // the level built and framed
    }

    // The screen rectangle around every active piece's box, as the main camera projects its corners.
    Rect levelOnScreen() {
        const Camera* camera = Camera::main(engine);
        Rect out{Vec2(1e9f), Vec2(-1e9f)};
        for (GameObject* piece : engine.findGameObjectsWithTag("element")) {
            const MeshRenderer* r = piece->getComponent<MeshRenderer>();
            if (!r) continue;
            const Aabb b = r->bounds();
            for (int i = 0; i < 8; ++i) {
                const Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                  i & 4 ? b.max.z : b.min.z};
                const Vec3 s = camera->worldToScreenPoint(corner);
                EXPECT_GT(s.z, 0) << "a piece behind the camera";
                out.min = glm::min(out.min, Vec2(s));
                out.max = glm::max(out.max, Vec2(s));
            }
        }
        return out;
    }

    // Every control shown that overlaps the level's rectangle, by its name.
    void expectLevelClearOfControls(const char* when) {
        const Rect level = levelOnScreen();
        const float w = float(engine.screenWidth()), h = float(engine.screenHeight());
        EXPECT_GE(level.min.x, 0) << when;
        EXPECT_GE(level.min.y, 0) << when;
        EXPECT_LE(level.max.x, w) << when;
        EXPECT_LE(level.max.y, h) << when;
        // The level is no speck: it takes a good part of the free height or of the width.
        EXPECT_TRUE(level.height() > 0.4f * h || level.width() > 0.5f * w)
            << when << ": " << level.width() << " x " << level.height();
        UiSystem::of(engine).forEachVisible([&](Widget& widget, const Rect& r) {
            if (r.width() * r.height() >= w * h / 4) return;  // a backdrop, not a control
            const bool overlaps = r.min.x < level.max.x && r.max.x > level.min.x && r.min.y < level.max.y &&
                                  r.max.y > level.min.y;
            EXPECT_FALSE(overlaps) << when << ": " << widget.gameObject().path() << " lies over the level ("
                                   << r.min.x << "," << r.min.y << " to " << r.max.x << "," << r.max.y
                                   << "; the level " << level.min.x << "," << level.min.y << " to "
                                   << level.max.x << "," << level.max.y << ")";
        });
    }
};

TEST_P(OpeningView, ShowsTheWholeLevelBetweenTheControls) {
    open(GetParam());
    expectLevelClearOfControls("opening");
    // Turned before the view was moved: framed again for the new shape.
    engine.setScreenSize(GetParam().screen.height, GetParam().screen.width);
    frames(2);
    expectLevelClearOfControls("turned");
}

std::vector<OpeningCase> openingCases() {
    std::vector<OpeningCase> out;
    for (int level : {1, 8, 13, 14, 15, 16})
        for (Screen screen : {Screen{412, 915}, Screen{915, 412}, Screen{390, 844}, Screen{844, 390}})
            out.push_back({level, screen});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Phones, OpeningView, ::testing::ValuesIn(openingCases()), caseName);

}  // namespace
}  // namespace rubble
