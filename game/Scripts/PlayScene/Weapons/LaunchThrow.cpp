#include "game/Scripts/PlayScene/Weapons/LaunchThrow.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace rubble {

void LaunchThrow::Start() {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body) return;
    const Vec3 v = body->velocity();
    const float nudge = glm::length(v);
    // At rest it was placed, moving faster it was thrown already: only a launch's nudge becomes a throw.
    if (nudge <= 0 || nudge >= kNudge) return;
    body->setVelocity(v / nudge * speed);
}

void LaunchThrow::dumpFields(nlohmann::json& out) const {
    out["speed"] = speed;
}

}  // namespace rubble
