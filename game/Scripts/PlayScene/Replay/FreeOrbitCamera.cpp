/*
 * Holds the view as a point looked at, two angles and a distance, from which apply() works out the
 * pose. begin() saves the camera's pose and derives that orbit from it, and end() puts the saved
 * pose back; Update() does nothing outside the two. Each frame it sums stick, drag and wheel input
 * into one change of yaw, pitch and distance.
 */
#include "game/Scripts/PlayScene/Replay/FreeOrbitCamera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/PlayScene/Camera/CameraMove.h"
#include "game/Scripts/PlayScene/Replay/ScreenPointer.h"

namespace rubble {

void FreeOrbitCamera::begin() {
    GameObject* cam = camera.get();
    if (!cam || active_) return;
    Transform& t = cam->transform();
    savedPosition_ = t.position();
    savedRotation_ = t.rotation();
    const Vec3 angles = t.eulerAngles();
    // A pitch of 350 becomes -10, so the clamp in Update() takes it to 0 and not to 90.
    pitch_ = angles.x > 180 ? angles.x - 360 : angles.x;
    yaw_ = angles.y;
    distance_ = 80;
    target_ = savedPosition_ + t.forward() * distance_;
    if (const auto* orbit = cam->getComponent<CameraMove>(); orbit && orbit->_target) {
        distance_ = orbit->_distanceFromTarget;
        target_ = savedPosition_ + t.forward() * distance_;
    }
    active_ = true;
    dragging_ = false;
}

void FreeOrbitCamera::end() {
    if (!active_) return;
    active_ = false;
    if (GameObject* cam = camera.get())
        cam->transform().setPositionAndRotation(savedPosition_, savedRotation_);
}

void FreeOrbitCamera::apply() {
    GameObject* cam = camera.get();
    if (!cam) return;
    Transform& t = cam->transform();
    t.setEulerAngles({pitch_, yaw_, 0});
    t.setPosition(target_ - t.forward() * distance_);
}

void FreeOrbitCamera::Update() {
    if (!active_) return;
    const float dt = engine().time().unscaledDeltaTime;
    Vec2 turn{0, 0};
    float zoom = 0;
    if (turnStick) turn = turnStick->direction();
    if (zoomStick) zoom = zoomStick->vertical();
    float yaw = -turn.x * kTurnSpeed * dt;
    float pitch = turn.y * kTurnSpeed * dt;
    float closer = zoom * kZoomSpeed * dt;

    Input& input = Input::of(engine());
    if (dragToTurn) {
        const UiSystem* ui = engine().system<UiSystem>();
        const ScreenPointer pointer = ScreenPointer::of(input);
        // Where the press lands decides for the whole drag: one begun on a control does not turn
        // the view, even after it slides off.
        if (pointer.down) dragging_ = !(ui && ui->isPointerOverUi(pointer.position));
        // The frame of the release still turns the view, so the last movement counts.
        if (!pointer.held && !pointer.up) dragging_ = false;
        if (dragging_ && !pointer.down) {
            yaw += pointer.delta.x * kDragTurn;
            pitch -= pointer.delta.y * kDragTurn;
        }
    }
    closer += input.mouseScrollDelta().y * 4;

    yaw_ += yaw;
    pitch_ = std::clamp(pitch_ + pitch, 0.0f, 90.0f);
    distance_ = std::clamp(distance_ - closer, 3.0f, 100.0f);
    // Without input the camera keeps the exact pose it had at begin().
    if (yaw != 0 || pitch != 0 || closer != 0) apply();
}

}  // namespace rubble
