/*
 * Turns a body once so that its nose follows the launch velocity, then adds speed along the nose
 * on each physics step until cruising speed is reached. Start reads the velocity already on the
 * body, so the launch push has to come first; a body at rest keeps its orientation.
 */
#include "game/Scripts/PlayScene/Weapons/RocketThrust.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace rubble {

Vec3 RocketThrust::noseDirection() const {
    return glm::normalize(transform().rotation() * noseAxis);
}

void RocketThrust::Start() {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body) return;
    const Vec3 v = body->velocity();
    if (glm::length(v) <= 0.0f) return;
    const Vec3 from = noseDirection(), to = glm::normalize(v);
    const float cosAngle = glm::clamp(glm::dot(from, to), -1.0f, 1.0f);
    Vec3 axisDir = glm::cross(from, to);
    if (glm::length(axisDir) < 1e-6f) {
        if (cosAngle > 0) return;  // already along the launch
        // With the nose exactly opposite the launch the cross product vanishes, so an axis at
        // right angles to the nose is picked for the half turn; y replaces x when the nose lies
        // close to x.
        axisDir = glm::abs(from.x) < 0.9f ? glm::cross(from, Vec3(1, 0, 0)) : glm::cross(from, Vec3(0, 1, 0));
    }
    const Quat turn = glm::angleAxis(std::acos(cosAngle), glm::normalize(axisDir));
    transform().setRotation(glm::normalize(turn * transform().rotation()));
}

void RocketThrust::FixedUpdate() {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body) return;
    const Vec3 nose = noseDirection();
    const float speedAlongNose = glm::dot(body->velocity(), nose);
    if (speedAlongNose >= cruiseSpeed) return;
    // Never overshoot the cruising speed within one step.
    const float dt = engine().time().fixedDeltaTime;
    // With the defaults and a step of 0.02 s the full gain is 400 * 0.02 = 8, but from 40 along
    // the nose only 45 - 40 = 5 is added.
    const float gain = std::min(acceleration * dt, cruiseSpeed - speedAlongNose);
    body->addForce(nose * gain, ForceMode::VelocityChange);
}

void RocketThrust::dumpFields(nlohmann::json& out) const {
    out["acceleration"] = acceleration;
    out["cruiseSpeed"] = cruiseSpeed;
}

}  // namespace rubble
