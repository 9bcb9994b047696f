#include "Scripts/PlayScene/Weapons/bouncingBall.h"

#include "Scripts/PlayScene/ElementScript.h"
#include "Scripts/SoundPlayer.h"
#include "engine/core/GameObject.h"

namespace rubble {

void bouncingBall::Start() {
    startCoroutine(BouncingBall());
}

Routine bouncingBall::BouncingBall() {
    co_await WaitForSeconds{45};
    gameObject().setActive(false);
}

void bouncingBall::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.other.get();
    if (!other || !other->compareTag("element")) return;
    SoundPlayer::playSound("Energy");
    if (ElementScript* piece = other->getComponent<ElementScript>()) piece->disableBrick();
}

}  // namespace rubble
