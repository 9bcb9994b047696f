#include "game/Scripts/PlayScene/Weapons/DropMarker.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/PlayScene/Bulldozer.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"

namespace rubble {

namespace {

constexpr float kLaunchDepth = 3;      // the weapon appears this far in front of the camera
constexpr float kLongestDrop = 500;    // deeper than anything in play
constexpr float kMarkerLift = 0.03f;   // over the surface it marks, so that it is not hidden in it
constexpr float kMarkerShare = 0.03f;  // the disc's width, as a share of its distance from the camera
constexpr float kSmallestMarker = 0.8f;

void setShown(const ObjectRef& object, bool shown) {
    if (GameObject* o = object.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

// Where a straight drop from `from` first meets a piece or the still world (the ground, the land around
// it), passing under what was launched: the bomb just dropped would otherwise mark itself.
std::optional<RaycastHit> landingOf(Engine& engine, Vec3 from) {
    PhysicsWorld& physics = PhysicsWorld::of(engine);
    constexpr Vec3 kDown{0, -1, 0};
    for (int tries = 0; tries < 16; ++tries) {
        auto hit = physics.raycast(from, kDown, kLongestDrop);
        if (!hit || !hit->rigidbody || hit->gameObject->tag() == "element") return hit;
        from.y = std::min(from.y, hit->collider->bounds().min.y) - 0.01f;
    }
    return std::nullopt;
}

}  // namespace

bool DropMarker::drops(int32_t weapon) {
    return weapon >= 3 && weapon <= 6;  // the three bombs and the bouncing ball
}

void DropMarker::Start() {
    if (orbit) startPitch_ = orbit->_rotationX;
    setShown(marker, false);
    setShown(hint, false);
}

void DropMarker::Update() {
    Camera* camera = Camera::main(engine());
    const bool active = camera && drops(Weapon::selectedWeapon) && !Bulldozer::BulldozerOn;
    setShown(hint, active && !tilted_);
    if (!active) return setShown(marker, false);

    // Under the pointer when it is over the scene (a touch moves it too), else the middle of the screen.
    Vec2 pointer(engine().screenWidth() / 2.0f, engine().screenHeight() / 2.0f);
    const Vec3 mouse = Input::of(engine()).mousePosition();
    const bool onScreen = mouse.x > 0 && mouse.y > 0 && mouse.x < float(engine().screenWidth()) &&
                          mouse.y < float(engine().screenHeight());
    if (onScreen && !UiSystem::of(engine()).isPointerOverUi()) pointer = Vec2(mouse);
    const Vec3 launch = camera->screenToWorldPoint(Vec3(pointer, kLaunchDepth));
    const auto hit = landingOf(engine(), launch);
    if (!hit) return setShown(marker, false);

    setShown(marker, true);
    Transform& t = marker->transform();
    t.setPosition(hit->point + Vec3(0, kMarkerLift, 0));
    const float width =
        std::max(kSmallestMarker, kMarkerShare * glm::length(hit->point - camera->transform().position()));
    t.setLocalScale({width, 1, width});
    // The hint has done its work once the player has tilted the view down far enough to see the disc.
    const Vec3 seen = camera->worldToScreenPoint(hit->point);
    const bool inView = seen.z > 0 && seen.x > 0 && seen.y > 0 && seen.x < float(engine().screenWidth()) &&
                        seen.y < float(engine().screenHeight());
    if (inView && orbit && orbit->_rotationX >= startPitch_ + kTiltEnough) tilted_ = true;
}

void DropMarker::dumpFields(nlohmann::json& out) const {
    out["tilted"] = tilted_;
}

}  // namespace rubble
