/*
 * Puts the drivable bulldozer into the play scene in two passes over PlaySceneObjects. The build
 * pass creates the platform, the vehicle and the on-screen controls; the wire pass adds the
 * Bulldozer component and looks the controls and effects up again by name. For these the name is
 * the only link between the passes, so a name changed in one place must change in the other.
 */
#include "game/scenes/play/BulldozerPart.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/Scripts/PlayScene/Bulldozer.h"
#include "game/scenes/play/BulldozerModel.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "game/scenes/widgets/Widgets.h"

namespace rubble {

namespace {

using namespace widgets;

constexpr float kStick = 320;
constexpr float kEdge = 40;
constexpr float kButton = 160;

void captionedStick(Engine& engine, GameObject& parent, const char* name, const char* caption, Vec2 anchor,
                    Vec2 position) {
    joystick(engine, parent, name, {anchor, anchor, position, {kStick, kStick}});
    // The caption shares the stick's anchor and is raised by the stick's 320 plus 10, so with the
    // edge of 40 it sits at y = 370.
    label(engine, parent, std::string(name) + "Label",
          {anchor, anchor, position + Vec2(0, kStick + 10), {kStick, 50}}, caption, 36,
          TextAlignment::MiddleCenter);
}

// Gives null when the parent is empty, no child has the name or the child lacks a T, so one test
// of the result covers all three cases.
template <class T>
T* widget(const ObjectRef& parent, const char* name) {
    GameObject* o = parent ? parent->findChild(name) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void buildBulldozerPart(Engine& engine, PlaySceneObjects& objects) {
    objects.bulldozerPlatform = buildBulldozerPlatform(engine, Bulldozer::kStartPosition);
    const BulldozerModel model = buildBulldozerModel(engine, Bulldozer::kStartPosition);
    // Recorded before the interface is checked, so the vehicle can still be wired when the
    // controls are left out.
    objects.bulldozer = model.root;
    objects.bulldozerCamera = model.camera;

    GameObject* controls = objects.bulldozerInterface.get();
    if (!controls) {
        engine.log().warning("The bulldozer's controls need the bulldozer interface; they are left out");
        return;
    }
    captionedStick(engine, *controls, "JoystickMove", "Drive", {0, 0}, {kEdge, kEdge});
    captionedStick(engine, *controls, "JoystickTurn", "Steer", {1, 0}, {-kEdge, kEdge});
    // The two buttons in the right-hand column, where the play view has its own.
    pictureButton(engine, *controls, "autoMoveButton", "autoMoveOff",
                  {{1, 1}, {1, 1}, {-kEdge, -20}, {kButton, kButton}});
    // One button and a gap of 30 below the first: -20 - 160 - 30 = -210.
    pictureButton(engine, *controls, "switchCam", "camera",
                  {{1, 1}, {1, 1}, {-kEdge, -20 - kButton - 30}, {kButton, kButton}});
}

void wireBulldozerPart(Engine& engine, PlaySceneObjects& objects) {
    GameObject* root = objects.bulldozer.get();
    if (!root) {
        engine.log().warning("There is no bulldozer to wire");
        return;
    }
    Bulldozer& bulldozer = root->addComponent<Bulldozer>();
    bulldozer.bulldoRigid = root->getComponent<Rigidbody>();
    bulldozer.bulldoCam = objects.bulldozerCamera ? objects.bulldozerCamera->getComponent<Camera>() : nullptr;
    // The model builder hangs the smoke under Exhaust but the headlights directly under the root,
    // hence the longer path here.
    bulldozer.SmokeEffect = root->findChild("Exhaust/SmokeEffect");
    bulldozer.LightEffect = root->findChild("LightEffect");
    bulldozer.AutoMoveON = "autoMoveOn";
    bulldozer.AutoMoveOFF = "autoMoveOff";
    bulldozer.JoystickMove = widget<Joystick>(objects.bulldozerInterface, "JoystickMove");
    bulldozer.JoystickTurn = widget<Joystick>(objects.bulldozerInterface, "JoystickTurn");
    if (GameObject* button =
            objects.bulldozerInterface ? objects.bulldozerInterface->findChild("autoMoveButton") : nullptr)
        bulldozer.autoMoveButton = button;

    // Both listeners keep a copy of this handle and ignore the click once it is empty.
    Ref<Bulldozer> target(&bulldozer);
    if (Button* autoMove = widget<Button>(objects.bulldozerInterface, "autoMoveButton"))
        autoMove->onClick.addListener([target] {
            if (target) target->setAutoMove();
        });
    if (Button* camera = widget<Button>(objects.bulldozerInterface, "switchCam"))
        camera->onClick.addListener([target] {
            if (target) target->switchCam();
        });
}

}  // namespace rubble
