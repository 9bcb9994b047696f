/*
 * Two child effects follow the bomb from launch to explosion: both start hidden, the first contact
 * freezes the body and shows the wave, and Inition swaps the wave for the blast before the bomb is
 * deactivated. Inition does not look at hasCollided, so a bomb still in flight can be set off as
 * well.
 */
#include "game/Scripts/PlayScene/Weapons/remoteBomb.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

namespace {
void setShown(const ObjectRef& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}
}  // namespace

void remoteBomb::Start() {
    setShown(ondeParticle, false);
    setShown(explosion, false);
}

void remoteBomb::OnCollisionEnter(const Collision&) {
    // Later contacts change nothing, so the beep sounds once and the wave is not shown again
    // during the explosion.
    if (hasCollided) return;
    SoundPlayer::playSound("Bip");
    // Frozen on every axis, it stays as it touched down even when what it lies on moves away.
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) {
        body->setConstraints(RigidbodyConstraints::FreezeAll);
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
    setShown(ondeParticle, true);
    hasCollided = true;
}

void remoteBomb::Inition() {
    startCoroutine(Explode());
}

Routine remoteBomb::Explode() {
    SoundPlayer::playSound("Bomb");
    setShown(explosion, true);
    setShown(ondeParticle, false);
    co_await WaitForSeconds{0.125};
    setShown(explosion, false);
    gameObject().setActive(false);
}

void remoteBomb::dumpFields(nlohmann::json& out) const {
    out["hasCollided"] = hasCollided;
}

}  // namespace rubble
