// The three camera joysticks: pitch and yaw about the target with the eased angles, zoom distance and
// the target's height, each moving a fixed amount a physics step at full deflection up to its limits.
#include <cmath>

#include "PlayPartsFixture.h"
#include "Scripts/PlayScene/Camera/CameraHeight.h"
#include "Scripts/PlayScene/Camera/CameraMove.h"
#include "Scripts/PlayScene/Camera/CameraZoom.h"
#include "engine/ui/Joystick.h"
#include "scenes/play/CameraControls.h"

namespace rubble {
namespace {

using testing::PlayPartsFixture;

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
        float (*value)(CameraControls&);
        void (*set)(CameraControls&, float);
    };
    auto pitch = [](CameraControls& t) { return t.move()._rotationX; };
    auto setPitch = [](CameraControls& t, float v) { t.move()._rotationX = v; };
    auto distance = [](CameraControls& t) { return t.move()._distanceFromTarget; };
    auto setDistance = [](CameraControls& t, float v) { t.move()._distanceFromTarget = v; };
    auto height = [](CameraControls& t) { return t.targetPos().y; };
    auto setHeight = [](CameraControls& t, float v) {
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
        c.set(*this, c.start);
        stick(c.stick).hold(0, c.y);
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
    EXPECT_NEAR(move()._rotationY, -450, 1e-2);
    EXPECT_NEAR(move()._rotationX, 17, 1e-4);  // the scene's opening pitch, untouched
}

TEST_F(CameraControls, AfterReleaseTheAppliedAnglesSettleOnTheTargetAtTheSameDistance) {
    stick("fixedJoystick").hold(0.6f, 0.8f);
    for (int i = 0; i < 10; ++i) step();
    stick("fixedJoystick").release();
    const Vec3 goal(move()._rotationX, move()._rotationY, 0);
    ASSERT_GT(glm::length(goal - move()._currentRotation), 5);  // still catching up
    for (int i = 0; i < 50; ++i) {
        step();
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
    engine.time().timeScale = 0;
    const Vec3 before = cameraPos();
    seconds(1);
    EXPECT_EQ(cameraPos(), before);
    EXPECT_EQ(move()._distanceFromTarget, 80);
}

}  // namespace
}  // namespace rubble
