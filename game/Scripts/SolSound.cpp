/*
 * Passes each new collision on to SoundPlayer, which decides whether anything is heard.
 */
#include "game/Scripts/SolSound.h"

#include "game/Scripts/SoundPlayer.h"

namespace rubble {

void SolSound::OnCollisionEnter(const Collision&) {
    SoundPlayer::playSound("Menu");
}

}  // namespace rubble
