#pragma once
// Every sound effect of the game goes through this one object, which survives scene loads: any code
// raises a sound event by name and the matching audio source plays, when the player has sounds on.
//
// Beside the named events it keeps the sounds that last: the menus' music, the crackle while pieces burn,
// the bulldozer's motor. It sets the mixer's volumes from the player's settings every frame, silences all it
// plays when sounds are switched off, and stops every looping effect when the scene it played in ends.
#include <cstdint>
#include <string>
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
    // The lasting sounds, which raise no sound event: the music loop (music bus), the fire's crackle and the
    // bulldozer's motor (both loops).
    Ref<AudioSource> music;
    Ref<AudioSource> crackle;
    Ref<AudioSource> motor;

    // Plays the sound of the event ("Menu", "Bomb", "Energy", "Bip", "OnFire", "Flint", "Seisme",
    // "SeismeStop") through the first object tagged "SoundPlayer"; any other name does nothing.
    static void playSound(std::string_view sound);
    // A body touching the ground at `speed` (units/s): the "Menu" event, its click as loud as the impact.
    // Within one frame the click restarts at the loudest impact's level, never louder, and from frame to
    // frame its pitch varies a little, so a falling tower rattles instead of adding up or humming.
    static void playContact(float speed);
    // Keeps the bulldozer's motor running for this frame and the next, its pitch rising with `speedShare`
    // (0 idle, 1 full speed).
    static void holdMotor(float speedShare);

    // A recorded sound event played again by the replay, at its speed (0.25: a quarter as fast, two octaves
    // down). It is no new event: nothing is journaled. "Seisme" starts the rumble, "SeismeStop" stops it.
    static void playReplaySound(std::string_view sound, float speed);
    // Stops what the replay started and may still be running (the rumble), when it pauses, jumps or closes.
    static void stopReplaySounds();

    void PlayMenuSound();
    void PlayBombSound();
    void PlayEnergySound();
    void PlayBipSound();
    void PlayOnFireSound();
    void PlayFlintSound();
    void PlaySeismicSound();
    void StopPlaySeismicSound();

    // Impact speed at which a contact click plays at its full volume, and the softest click.
    static constexpr float kLoudImpactSpeed = 12.0f;
    static constexpr float kSoftestClick = 0.08f;
    // Whether the menus' music plays in `scene`: in every scene but the level and the editor.
    static bool hasMusic(std::string_view scene);
    // Pieces whose flame shows, in the active scene (what the crackle follows). The sound player knows no
    // pieces: the game's set-up gives it the count (`ElementScript::burningInScene`); 0 until it does.
    static int (*countBurning)(Engine& engine);
    int burningPieces() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void playOn(const Ref<AudioSource>& source, const char* event, float loudness = 1.0f);
    const Ref<AudioSource>* sourceOf(std::string_view sound) const;
    bool replayRumble_ = false;  // the rumble is the replay's
    void silence();
    void stopLoopingEffects();
    void followFire();
    void followMotor();
    void followMusic();

    std::string scene_;  // the scene this player last saw, and how many times it had been loaded
    int sceneLoads_ = -1;
    std::uint64_t contactFrame_ = ~std::uint64_t(0);  // the frame of the last contact click
    float contactLoudness_ = 0;
    std::uint32_t contactSeed_ = 12345;
    std::uint64_t motorHeldFrame_ = 0;
    float motorShare_ = 0;
};

}  // namespace rubble
