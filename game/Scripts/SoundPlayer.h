#pragma once
// Every sound effect of the game goes through this one object, which survives scene loads: any code
// raises a sound event by name and the matching audio source plays, when the player has sounds on.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace rubble {

class SoundPlayer : public Component {
    RUBBLE_COMPONENT(SoundPlayer)
  public:
    Ref<AudioSource> menu_click;
    Ref<AudioSource> small_bomb;
    Ref<AudioSource> energy;
    Ref<AudioSource> tnt_bip;
    Ref<AudioSource> on_fire;
    Ref<AudioSource> flint;
    Ref<AudioSource> seisme;

    // Plays the sound of the event ("Menu", "Bomb", "Energy", "Bip", "OnFire", "Flint", "Seisme",
    // "SeismeStop") through the first object tagged "SoundPlayer"; any other name does nothing.
    static void playSound(std::string_view sound);

    void PlayMenuSound();
    void PlayBombSound();
    void PlayEnergySound();
    void PlayBipSound();
    void PlayOnFireSound();
    void PlayFlintSound();
    void PlaySeismicSound();
    void StopPlaySeismicSound();

  protected:
    void Start() override;

  private:
    void playOn(const Ref<AudioSource>& source, const char* event);
};

}  // namespace rubble
