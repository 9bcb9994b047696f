/*
 * Hides the blast effect at start and runs a timed explosion on contact, which deactivates the
 * rocket 0.05 + 0.125 = 0.175 s after the first touch.
 */
#include "game/Scripts/PlayScene/Weapons/rocket.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

void rocket::Start() {
    if (GameObject* effect = explosion.get()) effect->setActive(false);
}

void rocket::OnCollisionEnter(const Collision&) {
    startCoroutine(Explode());
}

Routine rocket::Explode() {
    co_await WaitForSeconds{0.05};
    SoundPlayer::playSound("Bomb");
    if (GameObject* effect = explosion.get()) effect->setActive(true);
    co_await WaitForSeconds{0.125};
    // The handle is looked up again because the effect may have gone during the wait.
    if (GameObject* effect = explosion.get()) effect->setActive(false);
    gameObject().setActive(false);
}

}  // namespace rubble
