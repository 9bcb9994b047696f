#include "game/Scripts/PlayScene/Bulldozer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

namespace {

constexpr float kDriveSpeed = 15;         // at full deflection
constexpr float kTurnDegrees = 2.5f;      // per physics step at full deflection
constexpr float kAutoSpeedDriven = 3.5f;  // crawling while the player drives
constexpr float kAutoSpeedLeft = 3.7f;    // crawling after the bulldozer view closed
constexpr Vec3 kPos1{0, 1.7f, -0.55f};    // in the cab
constexpr Vec3 kPos2{0, 7, -12};          // behind and above
constexpr Vec3 kPos3{0, 17, -19};         // high behind
// The arena: a position beyond these (the limits themselves are inside) sends it back to the start.
constexpr float kLowest = -0.15f, kHighest = 5, kFarthestZ = 35, kNearestZ = -43, kSideX = 35;

}  // namespace

void Bulldozer::Start() {
    gameObject().setActive(false);  // waits hidden until the bulldozer button shows it
    if (bulldoCam) bulldoCam->transform().setLocalPosition(kPos1);
    AutoMoveButtonSprite = autoMoveButton ? autoMoveButton->getComponent<Image>() : nullptr;
    autoMove = false;
    showAutoMove();
    const bool effects = SettingsPreferences::reducedParticles != 1;
    if (SmokeEffect) SmokeEffect->setActive(effects);
    if (LightEffect) LightEffect->setActive(effects);
}

void Bulldozer::FixedUpdate() {
    Rigidbody* body = bulldoRigid.get();
    if (!body) return;
    const Vec3 forward = body->transform().forward();
    if (BulldozerOn) {
        const float v = JoystickMove ? JoystickMove->vertical() : 0;
        // The whole velocity is replaced, its vertical part too.
        if (v != 0)
            body->setVelocity(forward * v * kDriveSpeed);
        else if (autoMove)
            body->setVelocity(forward * kAutoSpeedDriven);
        else
            body->setVelocity({0, 0, 0});
        const float h = JoystickTurn ? JoystickTurn->horizontal() : 0;
        if (h != 0) body->moveRotation(body->transform().rotation() * angleAxis(h * kTurnDegrees, axis::up));
    } else if (autoMove) {
        body->setVelocity(forward * kAutoSpeedLeft);
    } else {
        return;
    }
    // The motor runs while the bulldozer is driven or drives itself, higher as it goes faster.
    SoundPlayer::holdMotor(glm::length(body->velocity()) / kDriveSpeed);
    resetIfOutside();
}

void Bulldozer::resetIfOutside() {
    const Vec3 p = transform().position();
    if (!(p.y < kLowest || p.y > kHighest || p.z > kFarthestZ || p.z < kNearestZ || p.x > kSideX ||
          p.x < -kSideX))
        return;
    transform().setPositionAndRotation(kStartPosition, identityQuat());
    if (bulldoRigid) bulldoRigid->setVelocity({0, 0, 0});
    autoMove = false;
    showAutoMove();
}

void Bulldozer::switchCam() {
    switch (cameraMode) {
        case 0:
            selectCameraPlace("Pos1", kPos1, 1);
            break;
        case 1:
            selectCameraPlace("Pos2", kPos2, 2);
            break;
        case 2:
            selectCameraPlace("Pos3", kPos3, 0);
            break;
        default:
            break;
    }
}

void Bulldozer::selectCameraPlace(const char* name, Vec3 localPosition, int32_t nextMode) {
    if (bulldoCam) bulldoCam->transform().setLocalPosition(localPosition);
    engine().log().info(name);
    cameraMode = nextMode;
}

void Bulldozer::setAutoMove() {
    autoMove = !autoMove;
    showAutoMove();
}

void Bulldozer::showAutoMove() {
    if (AutoMoveButtonSprite) AutoMoveButtonSprite->sprite = autoMove ? AutoMoveON : AutoMoveOFF;
}

void Bulldozer::dumpFields(nlohmann::json& out) const {
    out["cameraMode"] = cameraMode;
    out["autoMove"] = autoMove;
    out["AutoMoveON"] = AutoMoveON;
    out["AutoMoveOFF"] = AutoMoveOFF;
}

}  // namespace rubble
