// The three camera joysticks: pitch and yaw about the target with the eased angles, zoom distance and
// the target's height, each moving a fixed amount a physics step at full deflection up to its limits.
#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Joystick.h"
#include "game/Scripts/PlayScene/Camera/CameraHeight.h"
#include "game/Scripts/PlayScene/Camera/CameraMove.h"
#include "game/Scripts/PlayScene/Camera/CameraZoom.h"
#include "game/scenes/play/CameraControls.h"
#include "tests/game/PlayScene/PlayPartsFixture.h"

namespace rubble {
namespace {

using testing::PlayPartsFixture;

// Drives the camera's joysticks one physics step at a time and checks the zoom, pitch, yaw and
// target height that result, then checks how the opening view is fitted to a level's pieces. The
// first group of tests builds the controls over an empty world, holds a stick, steps the engine
// and reads back the requested angles, the eased ones and the camera's position. The second places
// boxes before the controls are built and measures how much of the screen their projected corners
// span.
class CameraControls : public PlayPartsFixture {
  public:
    void SetUp() override { build({buildCameraControls}, {wireCameraControls}); }
    Joystick& stick(const char* name) { return *engine.find(name)->getComponent<Joystick>(); }
    CameraMove& move() { return *objects.mainCamera->getComponent<CameraMove>(); }
    Vec3 cameraPos() { return pos(*objects.mainCamera); }
    Vec3 targetPos() { return pos(*objects.cameraTarget); }
    void step() { engine.frame(0.02f); }  // one physics step
};

TEST_F(CameraControls, TheZoomStartsAt80AndTheCameraLooksAtItsTargetFromThere) {
    EXPECT_EQ(move()._distanceFromTarget, 80);
    // The fixture puts the camera at (0, 25, -55) and the target at (0, 8, 0), about 57.6 apart,
    // so a distance of 80 shows that the controls have already moved the camera.
    EXPECT_NEAR(glm::length(cameraPos() - targetPos()), 80, 1e-3);
    const Vec3 toTarget = glm::normalize(targetPos() - cameraPos());
    EXPECT_NEAR(glm::dot(toTarget, objects.mainCamera->transform().forward()), 1, 1e-5);
    EXPECT_GT(cameraPos().y, targetPos().y);  // looking down at the level
}

// Each row holds one joystick fully one way and follows one value step by step to its limit.
TEST_F(CameraControls, EachJoystickMovesItsValueAFixedAmountAStepUpToItsLimit) {
    struct Case {
        const char* name;
        const char* stick;
        float y;  // vertical deflection
        float start;
        float perStep;
        float limit;
        // Plain function pointers hold only lambdas without captures, so the fixture is passed in
        // as an argument.
        float (*value)(CameraControls&);
        void (*set)(CameraControls&, float);
    };
    auto pitch = [](CameraControls& t) { return t.move()._rotationX; };
    auto setPitch = [](CameraControls& t, float v) { t.move()._rotationX = v; };
    auto distance = [](CameraControls& t) { return t.move()._distanceFromTarget; };
    auto setDistance = [](CameraControls& t, float v) { t.move()._distanceFromTarget = v; };
    auto height = [](CameraControls& t) { return t.targetPos().y; };
    auto setHeight = [](CameraControls& t, float v) {
        // Also puts x and z back to 0, so the height rows start straight above the origin.
        t.objects.cameraTarget->transform().setPosition({0, v, 0});
    };
    const Case cases[] = {
        {"pitch up", "fixedJoystick", 1, 0, 3, 90, pitch, setPitch},
        {"pitch down", "fixedJoystick", -1, 90, -3, 0, pitch, setPitch},
        {"zoom in", "JoystickZoom", 1, 80, -3, 3, distance, setDistance},
        {"zoom out", "JoystickZoom", -1, 80, 3, 100, distance, setDistance},
        {"height down", "joystickHeight", -1, 8, -1, 0, height, setHeight},
        {"height up", "joystickHeight", 1, 0, 1, 75, height, setHeight},
    };
    for (const Case& c : cases) {
        // The rows share one scene, so each sets its own start: zooming in ends at 3, and zooming
        // out must begin again from 80.
        c.set(*this, c.start);
        stick(c.stick).hold(0, c.y);
        // Ten steps more than the limit needs, to show that the value stops there. Zooming out
        // takes ceil(20 / 3) = 7 steps, so 17 are run: step 6 gives 98, and step 7 would give 101
        // but is held at 100.
        const int steps = int(std::ceil((c.limit - c.start) / c.perStep)) + 10;
        for (int i = 1; i <= steps; ++i) {
            step();
            const float expected = c.perStep > 0 ? std::min(c.start + c.perStep * float(i), c.limit)
                                                 : std::max(c.start + c.perStep * float(i), c.limit);
            ASSERT_NEAR(c.value(*this), expected, 1e-3) << c.name << ", step " << i;
        }
        stick(c.stick).release();
        step();
        EXPECT_NEAR(c.value(*this), c.limit, 1e-3) << c.name << " stays once released";
    }
}

TEST_F(CameraControls, PushingRightTurnsTheYawDownThreeDegreesAStepWithoutWrapping) {
    stick("fixedJoystick").hold(1, 0);
    for (int i = 0; i < 150; ++i) step();
    // 150 steps of -3 degrees make -450; an angle wrapped into one turn would read -90 or 270.
    EXPECT_NEAR(move()._rotationY, -450, 1e-2);
    EXPECT_NEAR(move()._rotationX, 17, 1e-4);  // the scene's opening pitch, untouched
}

TEST_F(CameraControls, AfterReleaseTheAppliedAnglesSettleOnTheTargetAtTheSameDistance) {
    stick("fixedJoystick").hold(0.6f, 0.8f);
    for (int i = 0; i < 10; ++i) step();
    stick("fixedJoystick").release();
    // The requested angles are taken after release, with no roll. The eased angles must reach
    // them, and the requested ones must not drift meanwhile.
    const Vec3 goal(move()._rotationX, move()._rotationY, 0);
    // Without a gap left to close, the settling loop below would prove nothing.
    ASSERT_GT(glm::length(goal - move()._currentRotation), 5);  // still catching up
    for (int i = 0; i < 50; ++i) {
        step();
        // Checked at every step because the easing must travel round the orbit; a straight line
        // between two orbit positions would pass closer to the target.
        ASSERT_NEAR(glm::length(cameraPos() - targetPos()), 80, 1e-3) << "step " << i;
    }
    EXPECT_NEAR(glm::length(goal - move()._currentRotation), 0, 0.01f);
    EXPECT_EQ(Vec3(move()._rotationX, move()._rotationY, 0), goal);
    const Vec3 toTarget = glm::normalize(targetPos() - cameraPos());
    EXPECT_NEAR(glm::dot(toTarget, objects.mainCamera->transform().forward()), 1, 1e-5);
    EXPECT_NEAR(toEuler(objects.mainCamera->transform().rotation()).x, goal.x, 0.02f);
}

TEST_F(CameraControls, WhileTheGameIsPausedTheViewDoesNotMove) {
    stick("fixedJoystick").hold(1, 1);
    stick("JoystickZoom").hold(0, 1);
    // Frames still run at time scale 0, but no game time passes, so the held sticks must have no
    // effect.
    engine.time().timeScale = 0;
    const Vec3 before = cameraPos();
    seconds(1);
    EXPECT_EQ(cameraPos(), before);
    EXPECT_EQ(move()._distanceFromTarget, 80);
}

// The opening view on a level: centred across on its pieces, wide levels at 60 % of the screen's width, tall
// ones over the screen's height but for a margin, from the zoom's starting distance.
class LevelFramingTest : public PlayPartsFixture {
  public:
    // Builds the camera controls over pieces given as (centre, size) boxes.
    void frameLevel(std::vector<std::pair<Vec3, Vec3>> boxes) {
        // This part comes first in the list, so the pieces already exist when the controls are
        // built and wired. They have no rigidbody, so physics leaves them where they are placed.
        build({[boxes](Engine& e, PlaySceneObjects&) {
                   for (auto [centre, size] : boxes) {
                       GameObject& p = e.createObject("piece");
                       p.setTag("element");
                       p.transform().setPosition(centre);
                       p.addComponent<MeshRenderer>(MeshKind::Box, std::make_shared<Material>("m", Color(1)))
                           .localScale = size;
                   }
               },
               buildCameraControls},
              {wireCameraControls});
    }
    Camera& camera() { return *objects.mainCamera->getComponent<Camera>(); }
    // Share of the screen's width and height between the outermost projected corners of the boxes.
    Vec2 screenShare(const std::vector<std::pair<Vec3, Vec3>>& boxes) {
        // Inverted bounds that the first corner replaces. At least one box is needed, or the
        // result is meaningless.
        Vec2 lo(1e9f), hi(-1e9f);
        for (auto [centre, size] : boxes)
            for (int i = 0; i < 8; ++i) {
                // The three low bits of i pick the side on each axis: i = 5 gives (1, -1, 1),
                // which for the box at (4, 1, 6) sized (1, 2, 1) is the corner (4.5, 0, 6.5).
                const Vec3 side(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
                const Vec3 corner = centre + size * 0.5f * side;
                const Vec3 s = camera().worldToScreenPoint(corner);
                lo = glm::min(lo, Vec2(s));
                hi = glm::max(hi, Vec2(s));
            }
        return (hi - lo) / Vec2(float(engine.screenWidth()), float(engine.screenHeight()));
    }
};

TEST_F(LevelFramingTest, AWideLevelIsCentredAndFillsSixtyPercentOfTheWidth) {
    const std::vector<std::pair<Vec3, Vec3>> boxes = {
        {{4, 1, 6}, {1, 2, 1}}, {{24, 1, 6}, {1, 2, 1}}, {{14, 2, 8}, {4, 4, 2}}};
    frameLevel(boxes);
    const Vec3 target = pos(*objects.cameraTarget);
    EXPECT_NEAR(glm::length(Vec2(target.x, target.z) - Vec2(14, 7.25f)), 0, 1e-4);
    EXPECT_NEAR(glm::length(pos(*objects.mainCamera) - pos(*objects.cameraTarget)), 80, 1e-3);
    EXPECT_NEAR(screenShare(boxes).x, 0.6f, 0.02f);
    EXPECT_NEAR(camera().worldToScreenPoint({14, 2, 7.25f}).x, engine.screenWidth() / 2.0f, 1);
    seconds(0.2);  // the orbit keeps the opening view
    EXPECT_NEAR(screenShare(boxes).x, 0.6f, 0.02f);
}

// The joysticks keep to the corners of a landscape screen, off the tower's columns: it may come down to the
// bottom edge, and it fills the screen's height but for a margin.
TEST_F(LevelFramingTest, ATallTowerFillsTheHeightBetweenTheScreensEdges) {
    const std::vector<std::pair<Vec3, Vec3>> boxes = {{{0, 20, 0}, {2, 40, 2}}};
    frameLevel(boxes);
    float bottom = 1e9f, top = -1e9f;
    for (float y : {0.0f, 40.0f}) {
        const float s = camera().worldToScreenPoint({0, y, 0}).y;
        bottom = std::min(bottom, s), top = std::max(top, s);
    }
    const float height = float(engine.screenHeight());
    EXPECT_GT(bottom, 0);
    EXPECT_LT(top, height);
    EXPECT_GT(top - bottom, 0.85f * height);
    EXPECT_LT(screenShare(boxes).x, 0.6f);
}

TEST_F(LevelFramingTest, WithoutPiecesTheViewStaysAsBuilt) {
    frameLevel({});
    // The height of 8 is where the fixture puts the target; with no bounds to centre on, it must
    // not move.
    EXPECT_EQ(pos(*objects.cameraTarget), Vec3(0, 8, 0));
    EXPECT_EQ(camera().fieldOfView, 60);
}

}  // namespace
}  // namespace rubble
