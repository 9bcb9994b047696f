/*
 * Keeps the chosen mass and falling speed in statics, which outlive any one panel, and copies them
 * onto the bodies of objects tagged "element". The slider handlers touch only the statics, the
 * labels and the mass slider, so updatePhysics has to run after them. Start goes the other way and
 * sets the sliders from the statics.
 */
#include "game/Scripts/PlayScene/Settings.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/text/NumberFormat.h"

namespace rubble {

float Settings::targetMass = 1.0f;
int32_t Settings::fallingSpeed = 4;

namespace {

// One row per falling speed. "Slower" (drag 4) falls faster than "Slow" (drag 8): the names stay as shown.
struct FallingSpeed {
    const char* name;
    float drag;
    bool gravity;
};
// The stored falling speed picks a row by position, so reordering the rows changes what the
// default of 4 means.
constexpr FallingSpeed kFallingSpeeds[] = {
    {"None", 0, false}, {"Very slow", 12, true}, {"Slow", 8, true}, {"Slower", 4, true}, {"Normal", 0, true},
};
constexpr int32_t kFallingSpeedCount = int32_t(std::size(kFallingSpeeds));

bool inTable(int32_t index) {
    return index >= 0 && index < kFallingSpeedCount;
}

}  // namespace

void Settings::updatePhysics() {
    const std::vector<GameObject*> pieces = Engine::current().findGameObjectsWithTag("element");
    for (GameObject* piece : pieces)
        if (Rigidbody* body = piece->getComponent<Rigidbody>()) body->setMass(targetMass);
    // The mass is already set here, so an unknown index skips only drag and gravity.
    if (!inTable(fallingSpeed)) return;
    const FallingSpeed& row = kFallingSpeeds[fallingSpeed];
    for (GameObject* piece : pieces)
        if (Rigidbody* body = piece->getComponent<Rigidbody>()) {
            body->setDrag(row.drag);
            body->setUseGravity(row.gravity);
        }
}

void Settings::updateMass(float value) {
    // Rounding comes before the snap test: 0.854 becomes 0.85 and stays, while 0.856 becomes 0.86
    // and snaps to 1.
    targetMass = roundHalfToEven(value * 100.0f) / 100.0f;  // two decimals
    // Close to 1 means 1: the slider snaps there (both bounds excluded, in single precision).
    if (targetMass > 0.85f && targetMass < 1.15f) {
        targetMass = 1;
        if (massSlider) massSlider->setValue(1);
    }
    showMass();
}

void Settings::updateFalling(float value) {
    fallingSpeed = roundToInt(value);
    if (fallingText) fallingText->text = getFallingName();
}

std::string Settings::getFallingName() {
    return inTable(fallingSpeed) ? kFallingSpeeds[fallingSpeed].name : "Unknown";
}

void Settings::Start() {
    if (!massSlider) return;
    massSlider->setValueWithoutNotify(targetMass);
    showMass();
    if (fallingSlider) fallingSlider->setValueWithoutNotify(float(fallingSpeed));
    if (fallingText) fallingText->text = getFallingName();
}

void Settings::showMass() {
    if (massText) massText->text = formatNumber(targetMass);
}

}  // namespace rubble
