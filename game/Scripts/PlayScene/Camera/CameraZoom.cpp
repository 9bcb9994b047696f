/*
 * Writes the orbit distance that CameraMove turns into a position in its own physics step; this
 * component does not move the camera itself.
 */
#include "game/Scripts/PlayScene/Camera/CameraZoom.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace rubble {

namespace {
constexpr float kClosest = 3;
constexpr float kFarthest = 100;
constexpr float kUnitsPerStep = 3;  // at full deflection
}  // namespace

void CameraZoom::Start() {
    cameraManager = camera ? camera->getComponent<CameraMove>() : nullptr;
    if (cameraManager) cameraManager->_distanceFromTarget = startDistance;
}

void CameraZoom::FixedUpdate() {
    if (!cameraManager) return;
    const float v = JoystickZoom ? JoystickZoom->vertical() : 0;
    float& distance = cameraManager->_distanceFromTarget;
    // From 80, a full upward push gives 77; from 4 it stops at 3.
    distance = std::clamp(distance - v * kUnitsPerStep, kClosest, kFarthest);
}

}  // namespace rubble
