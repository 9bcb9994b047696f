#pragma once
// Orbits the play camera around its target from the turning joystick: yaw and pitch (kept in [0, 90]),
// eased onto the camera with a critically damped spring, at the zoom's distance from the target.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"
#include "engine/ui/Joystick.h"

namespace rubble {

class CameraMove : public Component {
    RUBBLE_COMPONENT(CameraMove)
  public:
    float _rotationY = 0;  // target yaw, degrees; not wrapped
    float _rotationX = 0;  // target pitch, degrees; a positive pitch looks down
    ObjectRef _target;     // the point looked at and orbited
    float _distanceFromTarget = 3;
    Vec3 _currentRotation{0, 0, 0};  // the angles applied, following the targets
    Vec3 _smoothVelocity{0, 0, 0};
    float _smoothTime = 0.1f;  // seconds
    Ref<Joystick> fixedJoystick;

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void FixedUpdate() override;
};

}  // namespace rubble
