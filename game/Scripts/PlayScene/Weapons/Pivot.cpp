#include "game/Scripts/PlayScene/Weapons/Pivot.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace rubble {

void Pivot::Update() {
    const float x = rotationXSlider ? rotationXSlider->value() : 0;
    const float z = rotationZSlider ? rotationZSlider->value() : 0;
    desiredRotation = fromEuler(x, 0, -z);  // z first, then x
    GameObject* platform = rotatingObject.get();
    if (!platform) return;
    // Frame time is 0 while the game is paused, so the platform stands still then.
    const float weight = std::clamp(engine().time().deltaTime * rotationSpeed, 0.0f, 1.0f);
    Transform& t = platform->transform();
    const Quat current = t.rotation();
    const Quat next = nlerp(current, desiredRotation, weight);
    // Only a real turn is written: a platform at rest lets the pieces on it fall asleep.
    if (next != current) t.setRotation(next);
}

void Pivot::dumpFields(nlohmann::json& out) const {
    out["rotationSpeed"] = rotationSpeed;
    const Vec3 e = toEuler(desiredRotation);
    out["desiredRotation"] = {e.x, e.y, e.z};
}

}  // namespace rubble
