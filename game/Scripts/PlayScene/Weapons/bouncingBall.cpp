/*
 * Starts a countdown that deactivates the ball, and until then answers each new contact with an
 * object tagged "element" by a sound, a puff and the removal of the piece.
 */
#include "game/Scripts/PlayScene/Weapons/bouncingBall.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ResourceNames.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/PlayScene/Weapons/OneShotEffect.h"
#include "game/Scripts/SoundPlayer.h"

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
    // The tag alone brings the sound; without an ElementScript the object stays in play.
    if (ElementScript* piece = other->getComponent<ElementScript>()) {
        // The piece vanishes in a puff of dust the size of it.
        const Vec3 size = other->transform().lossyScale();
        // The largest world scale sets the puff's size: a scale of (1, 4, 2) passes 4.
        OneShotEffect::spawn(engine(), kPuffEffectPath, other->transform().position(),
                             std::max({size.x, size.y, size.z}));
        piece->disableBrick();
    }
}

}  // namespace rubble
