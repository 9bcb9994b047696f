/*
 * Takes the ball out of play at whichever comes first, a contact with an object tagged "element"
 * or the end of the countdown begun in Start.
 */
#include "game/Scripts/PlayScene/Weapons/fireBall.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

void fireBall::Start() {
    startCoroutine(FireBall());
}

Routine fireBall::FireBall() {
    co_await WaitForSeconds{kLifetime};
    gameObject().setActive(false);
}

void fireBall::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.other.get();
    if (!other || !other->compareTag("element")) return;
    SoundPlayer::playSound("OnFire");
    if (auto* piece = other->getComponent<ElementScript>()) piece->Ignite(true);
    // Reached even when the tagged object has no ElementScript, so that hit uses up the ball too.
    gameObject().setActive(false);
}

}  // namespace rubble
