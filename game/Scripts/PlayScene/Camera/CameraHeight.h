#pragma once
// Raises and lowers the camera's reference point from a joystick, one unit a physics step at full
// deflection, between the ground (0) and 75.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Joystick.h"

namespace rubble {

class CameraHeight : public Component {
    RUBBLE_COMPONENT(CameraHeight)
  public:
    ObjectRef CameraRef;
    Ref<Joystick> joystickHeight;

  protected:
    void FixedUpdate() override;
};

}  // namespace rubble
