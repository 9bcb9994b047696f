#include "game/Scripts/PlayScene/Weapons/Weapon.h"

#include <algorithm>

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/PlayScene/Bulldozer.h"
#include "game/Scripts/PlayScene/Undo.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

int32_t Weapon::selectedWeapon = 0;

namespace {

constexpr std::size_t kLiveObjectCap = 75;

// Everything about one weapon: its name, the Weapon fields of its picture, template and option panel, and
// what it does at launch. The row's place in the table is the weapon's index.
struct WeaponRow {
    const char* displayName;
    std::string Weapon::*preview;  // sprite name shown in the weapon bar
    ObjectRef Weapon::*prefab;     // template cloned at launch; null for a weapon that only shows its panel
    ObjectRef Weapon::*panel;      // option panel shown while it is selected, or null
    float impulseFactor;           // times the unit direction of the launch ray
    const char* capTag;            // launches stop while kLiveObjectCap active objects carry this tag
    bool oriented;                 // turned to the camera's angles plus `angleOffset`; else world axes
    Vec3 angleOffset;              // degrees added to the camera's pitch, yaw and roll
    bool showsDetonate;            // a remote bomb brings the detonate button
    bool showsExtinguish;          // the fire ball brings the extinguish button
};

using W = Weapon;
// One row a weapon (the formatter would give each field its own line).
// clang-format off
constexpr std::array<WeaponRow, Weapon::kWeaponCount> kWeapons{{
    {"Small ball", &W::smallBall, &W::smallBallPrefab, nullptr, 200.0f, nullptr, false, {0, 0, 0}, false, false},
    {"Medium ball", &W::mediumBall, &W::mediumBallPrefab, nullptr, 600.0f, nullptr, false, {0, 0, 0}, false,
     false},
    {"Big ball", &W::bigBall, &W::bigBallPrefab, nullptr, 1200.0f, nullptr, false, {0, 0, 0}, false, false},
    {"Small Remote Bomb", &W::smallBomb, &W::SmallRemoteBombPrefab, nullptr, 0.000007f, "remoteBomb", false,
     {0, 0, 0}, true, false},
    {"Medium Remote Bomb", &W::mediumBomb, &W::MediumRemoteBombPrefab, nullptr, 0.000007f, "remoteBomb", false,
     {0, 0, 0}, true, false},
    {"Big Remote Bomb", &W::bigBomb, &W::BigRemoteBombPrefab, nullptr, 0.000007f, "remoteBomb", false,
     {0, 0, 0}, true, false},
    {"Bouncing Ball", &W::bouncingBall, &W::bouncingBallPrefab, nullptr, 0.000004f, "bouncingBall", true,
     {0, 90, 0}, false, false},
    {"Capsule", &W::capsule, &W::CapsulePrefab, nullptr, 180000.0f, nullptr, true, {0, 90, 0}, false, false},
    {"Rocket", &W::rocket, &W::RocketPrefab, nullptr, 0.000004f, nullptr, true, {0, 90, 90}, false, false},
    {"Fire Ball", &W::fireball, &W::FireBallPrefab, &W::fireUI, 0.000002f, nullptr, true, {0, 90, 0}, false,
     true},
    {"Shuriken", &W::shuriken, &W::ShurikenPrefab, nullptr, 180000.0f, nullptr, true, {0, 0, 90}, false,
     false},
    {"Earthquake", &W::earthquake, nullptr, &W::earthquakeUI, 0, nullptr, false, {0, 0, 0}, false, false},
    {"Pivot", &W::pivot, nullptr, &W::pivotUI, 0, nullptr, false, {0, 0, 0}, false, false},
}};
// clang-format on
static_assert(
    [] {
        for (const WeaponRow& row : kWeapons)
            if (!row.displayName || !row.preview) return false;
        return true;
    }(),
    "a row for every weapon");

void setShown(const ObjectRef& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

void setInteractable(const ObjectRef& object, bool interactable) {
    if (GameObject* o = object.get())
        if (Button* button = o->getComponent<Button>()) button->setInteractable(interactable);
}

}  // namespace

void Weapon::Start() {
    if (GameObject* button = undoButton.get()) undo = Ref<Undo>(button->getComponent<Undo>());
    if (GameObject* preview = weaponPreview.get())
        if (Image* image = preview->getComponent<Image>()) weaponPreviewImage = Ref<Image>(image);
    if (!weaponPreviewImage) return;  // without the preview picture the scene shows no selection
    changeWeapon(0);
    setShown(detonateButton, false);
}

void Weapon::Update() {
    Input& input = Input::of(engine());
    if (input.touchCount() > 0) {
        const Touch& first = input.touch(0);
        if (first.phase == TouchPhase::Began && !IsPointerOverUIObject() && !Bulldozer::BulldozerOn)
            launchObject(Vec3(first.position, 0));
    }
    if (input.mouseButtonDown() && input.touchCount() == 0 && !IsPointerOverUIObject() &&
        !Bulldozer::BulldozerOn)
        launchObject(input.mousePosition());
}

bool Weapon::IsPointerOverUIObject() {
    return UiSystem::of(Engine::current()).isPointerOverUi();
}

void Weapon::changeWeapon(int32_t number) {
    // The selection outlives the scene and can be set from outside (a script): one the table lacks
    // starts again at the first weapon.
    const int32_t count = std::clamp(numberOfWeapons, int32_t(1), kWeaponCount);
    if (selectedWeapon < 0 || selectedWeapon >= count) {
        engine().log().warning("Weapon: no weapon " + std::to_string(selectedWeapon) +
                               "; the first is selected");
        selectedWeapon = 0;
    }
    const int64_t next = int64_t(selectedWeapon) + number;
    if (next >= 0 && next < count) selectedWeapon = int32_t(next);

    setInteractable(arrowLeft, true);
    setInteractable(arrowRight, true);
    // Each weapon's panel is shown only while it is selected.
    for (std::size_t i = 0; i < kWeapons.size(); ++i)
        if (kWeapons[i].panel) setShown(this->*kWeapons[i].panel, i == std::size_t(selectedWeapon));
    const WeaponRow& selected = kWeapons[std::size_t(selectedWeapon)];
    if (Image* image = weaponPreviewImage.get()) image->sprite = this->*selected.preview;
    if (Text* text = weaponText.get()) text->text = selected.displayName;
    if (selectedWeapon == 0) setInteractable(arrowLeft, false);
    if (selectedWeapon == count - 1) setInteractable(arrowRight, false);
}

void Weapon::launchObject(Vec3 touchPos) {
    SoundPlayer::playSound("Menu");
    Camera* camera = Camera::main(engine());
    if (!camera) return;
    const Vec3 launchPoint = camera->screenToWorldPoint(Vec3(touchPos.x, touchPos.y, 3));
    const Vec3 direction = camera->screenPointToRay(touchPos).direction;

    if (selectedWeapon >= kWeaponCount || selectedWeapon < 0) return;
    const WeaponRow& row = kWeapons[std::size_t(selectedWeapon)];
    if (!row.prefab) return;  // the earthquake and the pivot only show their panels
    if (row.capTag && engine().countWithTag(row.capTag) >= kLiveObjectCap) return;
    GameObject* prefab = (this->*row.prefab).get();
    if (!prefab) return;

    GameObject& clone = engine().instantiate(*prefab, launchPoint, identityQuat());
    if (Rigidbody* body = clone.getComponent<Rigidbody>())
        body->addForce(direction * row.impulseFactor, ForceMode::Impulse);
    if (row.oriented) clone.transform().setEulerAngles(camera->transform().eulerAngles() + row.angleOffset);
    if (row.showsDetonate) setShown(detonateButton, true);
    if (Undo* stack = undo.get()) stack->addObject(clone);
    ++launches[std::size_t(selectedWeapon)];
    if (row.showsExtinguish) setShown(extinguishButton, true);
}

const char* Weapon::displayName(int32_t weapon) {
    return weapon >= 0 && weapon < kWeaponCount ? kWeapons[std::size_t(weapon)].displayName : "";
}

void Weapon::dumpFields(nlohmann::json& out) const {
    out["numberOfWeapons"] = numberOfWeapons;
}

}  // namespace rubble
