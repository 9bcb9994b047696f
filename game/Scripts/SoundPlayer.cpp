/*
 * An event name is turned into a method call on the tagged player object, and the Play methods
 * hand their source to playOn, which checks the sound setting, starts the source and records the
 * event. The setting is read at each call, so a change in the menu counts from the next event on.
 */
#include "game/Scripts/SoundPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/Scripts/SettingsPreferences.h"

namespace rubble {

namespace {

bool soundsOn() {
    return SettingsPreferences::sounds == 1;
}

// The audio system is optional here: without one the source still plays and just the record is
// skipped.
void journal(Engine& engine, const char* event) {
    if (AudioSystem* audio = engine.system<AudioSystem>()) audio->recordEvent(event);
}

}  // namespace

void SoundPlayer::Start() {
    engine().dontDestroyOnLoad(gameObject());
    // Each load of a scene holding a sound player adds one; from the third on, the oldest goes.
    if (engine().countWithTag("SoundPlayer") >= 3) engine().destroy(*engine().findWithTag("SoundPlayer"));
}

void SoundPlayer::playSound(std::string_view sound) {
    Engine& engine = Engine::current();
    GameObject* holder = engine.findWithTag("SoundPlayer");
    SoundPlayer* player = holder ? holder->getComponent<SoundPlayer>() : nullptr;
    // With no sound player loaded the event is dropped without an error, so callers need no check
    // of their own.
    if (!player) return;
    struct Row {
        std::string_view event;
        void (SoundPlayer::*operation)();
    };
    static constexpr Row rows[] = {
        {"Menu", &SoundPlayer::PlayMenuSound},      {"Energy", &SoundPlayer::PlayEnergySound},
        {"Bomb", &SoundPlayer::PlayBombSound},      {"Bip", &SoundPlayer::PlayBipSound},
        {"OnFire", &SoundPlayer::PlayOnFireSound},  {"Flint", &SoundPlayer::PlayFlintSound},
        {"Seisme", &SoundPlayer::PlaySeismicSound}, {"SeismeStop", &SoundPlayer::StopPlaySeismicSound},
    };
    for (const Row& row : rows)
        if (row.event == sound) return (player->*row.operation)();
}

void SoundPlayer::playOn(const Ref<AudioSource>& source, const char* event) {
    if (!soundsOn() || !source) return;
    source->play();
    journal(engine(), event);
}

void SoundPlayer::PlayMenuSound() {
    playOn(menu_click, "Menu");
}
void SoundPlayer::PlayBombSound() {
    playOn(small_bomb, "Bomb");
}
void SoundPlayer::PlayEnergySound() {
    playOn(energy, "Energy");
}
void SoundPlayer::PlayBipSound() {
    playOn(tnt_bip, "Bip");
}
void SoundPlayer::PlayOnFireSound() {
    playOn(on_fire, "OnFire");
}
void SoundPlayer::PlayFlintSound() {
    playOn(flint, "Flint");
}

void SoundPlayer::PlaySeismicSound() {
    // While the source is still playing, a further "Seisme" is ignored and not recorded; the other
    // sounds call play() again each time.
    if (soundsOn() && seisme && !seisme->isPlaying()) playOn(seisme, "Seisme");
}

void SoundPlayer::StopPlaySeismicSound() {
    // A stop with nothing playing leaves no record.
    if (!soundsOn() || !seisme || !seisme->isPlaying()) return;
    seisme->stop();
    journal(engine(), "SeismeStop");
}

}  // namespace rubble
