/*
 * Adds the stick's vertical deflection to the referenced object's height each physics step,
 * leaving x and z alone.
 */
#include "game/Scripts/PlayScene/Camera/CameraHeight.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace rubble {

namespace {
constexpr float kLowest = 0;
constexpr float kHighest = 75;
}  // namespace

void CameraHeight::FixedUpdate() {
    if (!CameraRef) return;
    const float v = joystickHeight ? joystickHeight->vertical() : 0;
    Transform& t = CameraRef->transform();
    const Vec3 p = t.position();
    // From 74.5, a full push of 1 stops at 75.
    t.setPosition({p.x, std::clamp(p.y + v, kLowest, kHighest), p.z});
}

}  // namespace rubble
