/*
 * Each physics step adds the joystick's turn to two target angles, eases the applied angles
 * towards them, then places this object behind the target along its own forward axis. The position
 * follows from the rotation and is not steered directly.
 */
#include "game/Scripts/PlayScene/Camera/CameraMove.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace rubble {

namespace {
constexpr float kDegreesPerStep = 3;  // at full deflection
constexpr float kMaxPitch = 90;
}  // namespace

void CameraMove::FixedUpdate() {
    const float h = fixedJoystick ? fixedJoystick->horizontal() : 0;
    const float v = fixedJoystick ? fixedJoystick->vertical() : 0;
    _rotationY += h * -kDegreesPerStep;  // pushing right turns the view the other way round the target
    _rotationX = std::clamp(_rotationX + v * kDegreesPerStep, 0.0f, kMaxPitch);
    // _smoothVelocity carries the easing from one step to the next, so it must not be reset in
    // between.
    _currentRotation = smoothDamp(_currentRotation, Vec3(_rotationX, _rotationY, 0), _smoothVelocity,
                                  _smoothTime, engine().time().deltaTime);
    Transform& t = transform();
    t.setLocalEulerAngles(_currentRotation);
    // Needs the rotation set just above, since forward() comes from it.
    if (_target) t.setPosition(_target->transform().position() - t.forward() * _distanceFromTarget);
}

void CameraMove::dumpFields(nlohmann::json& out) const {
    out["_rotationY"] = _rotationY;
    out["_rotationX"] = _rotationX;
    out["_distanceFromTarget"] = _distanceFromTarget;
    out["_currentRotation"] = {_currentRotation.x, _currentRotation.y, _currentRotation.z};
    out["_smoothTime"] = _smoothTime;
}

}  // namespace rubble
