/*
 * Adds a downward acceleration at each physics step until the first collision clears the flag.
 */
#include "game/Scripts/PlayScene/Weapons/DropPull.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace rubble {

void DropPull::FixedUpdate() {
    if (!pulling_) return;
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>())
        body->addForce(Vec3(0, -extraAcceleration, 0), ForceMode::Acceleration);
}

void DropPull::OnCollisionEnter(const Collision&) {
    // Whatever was touched ends the pull, since the collision itself is not examined.
    pulling_ = false;
}

void DropPull::dumpFields(nlohmann::json& out) const {
    out["extraAcceleration"] = extraAcceleration;
    out["pulling"] = pulling_;
}

}  // namespace rubble
