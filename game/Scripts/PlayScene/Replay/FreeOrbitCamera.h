#pragma once
// Turns and zooms the play camera in real time while the game is frozen (replay, photo mode): from the
// turning and zoom joysticks, a drag on the open screen and the mouse wheel. It starts from the play
// orbit's angles and distance and gives the camera back its exact pose when it ends.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Math.h"
#include "engine/ui/Joystick.h"

namespace rubble {

class FreeOrbitCamera : public Component {
    RUBBLE_COMPONENT(FreeOrbitCamera)
  public:
    ObjectRef camera;  // carries the play orbit (CameraMove)
    Ref<Joystick> turnStick;
    Ref<Joystick> zoomStick;
    bool dragToTurn = false;  // a drag that starts on no control turns the view

    static constexpr float kTurnSpeed = 150;   // degrees a second at full deflection, as the play orbit
    static constexpr float kZoomSpeed = 150;   // units a second
    static constexpr float kDragTurn = 0.25f;  // degrees a screen pixel

    void begin();
    void end();
    bool active() const { return active_; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    float distance() const { return distance_; }

  protected:
    void Update() override;

  private:
    void apply();

    bool active_ = false;
    Vec3 target_{0, 0, 0};
    float yaw_ = 0, pitch_ = 0, distance_ = 80;
    Vec3 savedPosition_{0, 0, 0};
    Quat savedRotation_{1, 0, 0, 0};
    bool dragging_ = false;
};

}  // namespace rubble
