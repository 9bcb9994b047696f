#include "game/Scripts/PlayScene/Weapons/SeismicVibration.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

void SeismicVibration::Start() {
    if (objectToVibrate) originalPosition = objectToVibrate->transform().position();
}

void SeismicVibration::FixedUpdate() {
    GameObject* target = objectToVibrate.get();
    if (!target) return;
    if (buttonDeclencher && buttonDeclencher->isOn()) {
        if (IntensitySlider) vibrationIntensity = IntensitySlider->value();
        // Drawn in this order, x then y then z, so a seeded run shakes the same way every time.
        Random& random = engine().random();
        const float rx = random.range(-kHorizontalRange, kHorizontalRange);
        const float ry = random.range(-kVerticalRange, kVerticalRange);
        const float rz = random.range(-kHorizontalRange, kHorizontalRange);
        // Each step jumps from the rest position, not from the last one: a white jitter around it. The
        // jump is a teleport for the physics: taken whole as a speed (up to 75 units/s between two steps)
        // it would fling what rests on the ground; capped, it shakes and topples.
        target->transform().setPosition(originalPosition + Vec3(rx, ry, rz) * vibrationIntensity);
        PhysicsWorld::of(engine()).teleport(*target);
        SoundPlayer::playSound("Seisme");
    } else {
        SoundPlayer::playSound("SeismeStop");
        // Only a real move is written: an untouched ground lets the pieces on it fall asleep.
        if (target->transform().position() != originalPosition) {
            target->transform().setPosition(originalPosition);
            PhysicsWorld::of(engine()).teleport(*target);
        }
    }
}

void SeismicVibration::dumpFields(nlohmann::json& out) const {
    out["vibrationIntensity"] = vibrationIntensity;
    out["originalPosition"] = {originalPosition.x, originalPosition.y, originalPosition.z};
}

}  // namespace rubble
