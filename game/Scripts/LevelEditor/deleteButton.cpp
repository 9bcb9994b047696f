#include "game/Scripts/LevelEditor/deleteButton.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

void deleteButton::Start() {
    deleteEnabled = false;
    show();
}

void deleteButton::ToggleDelete() {
    deleteEnabled = !deleteEnabled;
    show();
}

void deleteButton::show() {
    if (Text* label = deleteStatusText.get()) label->text = deleteEnabled ? "Delete: On" : "Delete: Off";
    if (Image* image = buttonImage.get()) image->color = deleteEnabled ? deleteOnColor : deleteOffColor;
}

void deleteButton::Update() {
    if (!deleteEnabled) return;
    Input& input = Input::of(engine());
    const UiSystem& ui = UiSystem::of(engine());
    if (input.touchCount() > 0) {
        // Only the first finger, and only the frame it goes down: holding, dragging or a second finger
        // deletes nothing more.
        const Touch& first = input.touch(0);
        if (first.phase == TouchPhase::Began && !ui.isPointerOverUi(first.position)) deleteAt(first.position);
        return;
    }
    if (input.mouseButtonDown()) {
        const Vec2 point(input.mousePosition());
        if (!ui.isPointerOverUi(point)) deleteAt(point);
    }
}

void deleteButton::deleteAt(Vec2 screenPoint) {
    Camera* camera = Camera::main(engine());
    if (!camera) return;
    const Ray ray = camera->screenPointToRay(Vec3(screenPoint, 0));
    const std::optional<RaycastHit> hit = PhysicsWorld::of(engine()).raycast(ray.origin, ray.direction);
    // The first collider met decides: the preview piece in front of a piece shields it.
    if (hit && hit->gameObject && hit->gameObject->compareTag("element")) engine().destroy(*hit->gameObject);
}

void deleteButton::dumpFields(nlohmann::json& out) const {
    out["deleteEnabled"] = deleteEnabled;
}

}  // namespace rubble
