/*
 * Turns the object in proportion to frame time; the default speed gives 10 * 50 = 500 degrees per
 * second.
 */
#include "game/Scripts/PlayScene/Weapons/Shuriken.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace rubble {

void Shuriken::Update() {
    transform().rotateLocal(-axis::right, rotationSpeed * 50 * engine().time().deltaTime);
}

void Shuriken::dumpFields(nlohmann::json& out) const {
    out["rotationSpeed"] = rotationSpeed;
}

}  // namespace rubble
