#pragma once
// The drivable bulldozer of the play scene: every physics step its body takes the speed of one joystick
// along its forward direction and turns by the other; it can crawl forward on its own, cycles its camera
// through three places, and goes back to its start when it leaves the arena.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

namespace rubble {

class Bulldozer : public Component {
    RUBBLE_COMPONENT(Bulldozer)
  public:
    // True while the player drives the bulldozer; false when the process starts. While it is true,
    // touches on the scene launch nothing.
    static inline bool BulldozerOn = false;

    // Where it goes back to when it leaves the arena.
    static constexpr Vec3 kStartPosition{0, 0, -42.5f};

    Ref<Joystick> JoystickMove;  // vertical axis: speed
    Ref<Joystick> JoystickTurn;  // horizontal axis: turning
    Ref<Rigidbody> bulldoRigid;
    Ref<Camera> bulldoCam;
    int32_t cameraMode = 1;  // the camera place that switchCam selects next
    bool autoMove = false;
    ObjectRef autoMoveButton;
    Ref<Image> AutoMoveButtonSprite;  // taken from autoMoveButton at start
    std::string AutoMoveON;           // pictures of the button with auto-move on and off
    std::string AutoMoveOFF;
    ObjectRef SmokeEffect;
    ObjectRef LightEffect;

    // Camera button: the next of the three camera places.
    void switchCam();
    // Auto-move button: crawl forward on its own, or stop doing so.
    void setAutoMove();

    void dumpFields(nlohmann::json& out) const override;

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    void selectCameraPlace(const char* name, Vec3 localPosition, int32_t nextMode);
    void showAutoMove();
    void resetIfOutside();
};

}  // namespace rubble
