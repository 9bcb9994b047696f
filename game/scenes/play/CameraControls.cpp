#include "game/scenes/play/CameraControls.h"

#include "engine/core/Engine.h"
#include "engine/ui/Joystick.h"
#include "game/Scripts/PlayScene/Camera/CameraHeight.h"
#include "game/Scripts/PlayScene/Camera/CameraMove.h"
#include "game/Scripts/PlayScene/Camera/CameraZoom.h"
#include "game/Scripts/PlayScene/Camera/LevelFraming.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

constexpr Vec3 kLevelMiddle{0, 8, 0};
// The view the scene opens on: looking a little down at the level from the zoom's distance.
constexpr float kStartPitch = 17;
constexpr float kStartDistance = 80;  // where the zoom starts
constexpr float kStick = 220;  // joystick size, small enough to stay below the option panels on the left
constexpr float kEdge = 20;

// A joystick in a bottom corner with its caption beside it (`captionAt` from the stick's own corner).
void captionedStick(Engine& engine, GameObject& parent, const char* name, const char* caption, Vec2 anchor,
                    Vec2 position, Vec2 captionAt) {
    joystick(engine, parent, name, {anchor, anchor, position, {kStick, kStick}});
    label(engine, parent, std::string(name) + "Label", {anchor, anchor, position + captionAt, {kStick, 50}},
          caption, 36, TextAlignment::MiddleCenter);
}

GameObject* controlsParent(const PlaySceneObjects& objects) {
    return objects.playInterface ? objects.playInterface.get() : objects.canvas.get();
}

Joystick* stick(const PlaySceneObjects& objects, const char* name) {
    GameObject* parent = controlsParent(objects);
    GameObject* o = parent ? parent->findChild(name) : nullptr;
    return o ? o->getComponent<Joystick>() : nullptr;
}

}  // namespace

void buildCameraControls(Engine& engine, PlaySceneObjects& objects) {
    if (!objects.cameraTarget) {
        GameObject& target = engine.createObject("CameraTarget");
        target.transform().setPosition(kLevelMiddle);
        objects.cameraTarget = target;
    }
    GameObject* parent = controlsParent(objects);
    if (!parent) {
        engine.log().warning("The camera joysticks need the play interface; they are left out");
        return;
    }
    // The option panels come down to just above the turning stick, so its caption sits to its right.
    captionedStick(engine, *parent, "fixedJoystick", "Turn", {0, 0}, {kEdge, kEdge}, {kStick - 30, 85});
    // The right-hand pair stays below the column of buttons at the right edge.
    const Vec2 above{0, kStick + 5};
    captionedStick(engine, *parent, "joystickHeight", "Height", {1, 0}, {-kEdge - kStick - 30, kEdge}, above);
    captionedStick(engine, *parent, "JoystickZoom", "Zoom", {1, 0}, {-kEdge, kEdge}, above);
}

void wireCameraControls(Engine& engine, PlaySceneObjects& objects) {
    GameObject* camera = objects.mainCamera.get();
    if (!camera) {
        engine.log().warning("There is no main camera for the camera controls");
        return;
    }
    CameraMove& move = camera->addComponent<CameraMove>();
    move._target = objects.cameraTarget;
    move._rotationX = move._currentRotation.x = kStartPitch;
    move.fixedJoystick = stick(objects, "fixedJoystick");

    CameraZoom& zoom = camera->addComponent<CameraZoom>();
    zoom.camera = objects.mainCamera;
    zoom.JoystickZoom = stick(objects, "JoystickZoom");

    // The first frame already shows the orbit's opening view, before its first physics step.
    if (move._target) {
        Transform& t = camera->transform();
        t.setLocalEulerAngles(move._currentRotation);
        t.setPosition(move._target->transform().position() - t.forward() * kStartDistance);
    }
    // Once the level stands there, the view centres on it and fits it to the screen.
    LevelFraming& framing = camera->addComponent<LevelFraming>();
    framing.reference = objects.cameraTarget;
    framing.startDistance = kStartDistance;

    if (GameObject* target = objects.cameraTarget.get()) {
        CameraHeight& height = target->addComponent<CameraHeight>();
        height.CameraRef = objects.cameraTarget;
        height.joystickHeight = stick(objects, "joystickHeight");
    }
}

}  // namespace rubble
