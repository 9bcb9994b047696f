#include "Scripts/PlayScene/Weapons/RocketThrust.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace rubble {

Vec3 RocketThrust::noseDirection() const {
    return glm::normalize(transform().rotation() * noseAxis);
}

void RocketThrust::FixedUpdate() {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body) return;
    const Vec3 nose = noseDirection();
    const float speedAlongNose = glm::dot(body->velocity(), nose);
    if (speedAlongNose >= cruiseSpeed) return;
    // Never overshoot the cruising speed within one step.
    const float dt = engine().time().fixedDeltaTime;
    const float gain = std::min(acceleration * dt, cruiseSpeed - speedAlongNose);
    body->addForce(nose * gain, ForceMode::VelocityChange);
}

void RocketThrust::dumpFields(nlohmann::json& out) const {
    out["acceleration"] = acceleration;
    out["cruiseSpeed"] = cruiseSpeed;
}

}  // namespace rubble
