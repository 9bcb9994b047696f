#include "game/Scripts/SolSound.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scripts/SoundPlayer.h"

namespace rubble {

void SolSound::OnCollisionEnter(const Collision& collision) {
    // A body without a rigidbody of its own (moved by code) clicks at full loudness.
    float speed = SoundPlayer::kLoudImpactSpeed;
    if (GameObject* other = collision.other.get())
        if (auto* body = other->getComponent<Rigidbody>()) speed = glm::length(body->velocity());
    SoundPlayer::playContact(speed);
}

}  // namespace rubble
