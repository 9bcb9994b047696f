#pragma once
// Zooms the play camera from a joystick by changing its distance from the target: pushing up brings it
// closer, 3 units a physics step, between 3 and 100.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Joystick.h"
#include "game/Scripts/PlayScene/Camera/CameraMove.h"

namespace rubble {

class CameraZoom : public Component {
    RUBBLE_COMPONENT(CameraZoom)
  public:
    ObjectRef camera;               // carries the CameraMove
    Ref<CameraMove> cameraManager;  // taken from `camera` at start
    Ref<Joystick> JoystickZoom;
    // The distance the camera starts at: the play scene's view of a whole level; the editor starts closer.
    float startDistance = 80;

  protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace rubble
