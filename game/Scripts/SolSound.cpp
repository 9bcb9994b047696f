#include "Scripts/SolSound.h"

#include "Scripts/SoundPlayer.h"

namespace rubble {

void SolSound::OnCollisionEnter(const Collision&) {
    SoundPlayer::playSound("Menu");
}

}  // namespace rubble
