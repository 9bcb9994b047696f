/*
 * Turns named events into plays on audio sources and steers the lasting sounds frame by frame. The
 * static sound calls go through the first object tagged "SoundPlayer" and do nothing without one;
 * the same player's Update sets the mixer and follows fire, motor and music. Callers don't drive
 * the motor loop directly: holdMotor() notes a frame and a speed, which followMotor() reads in
 * Update. Named events are journaled in the audio system, replayed ones and the lasting sounds are
 * not.
 */
#include "game/Scripts/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/SoundVolumes.h"

namespace rubble {

namespace {

bool soundsOn() {
    return SettingsPreferences::sounds == 1;
}

void journal(Engine& engine, const char* event) {
    if (AudioSystem* audio = engine.system<AudioSystem>()) audio->recordEvent(event);
}

// Null when no object has the tag, and also when the first one that has it lacks this component.
SoundPlayer* firstPlayer(Engine& engine) {
    GameObject* holder = engine.findWithTag("SoundPlayer");
    return holder ? holder->getComponent<SoundPlayer>() : nullptr;
}

bool playing(const Ref<AudioSource>& source) {
    return source && source->isPlaying();
}

void stopIfPlaying(const Ref<AudioSource>& source) {
    if (playing(source)) source->stop();
}

}  // namespace

void SoundPlayer::Start() {
    engine().dontDestroyOnLoad(gameObject());
    // Each load of a scene holding a sound player adds one; from the third on, the oldest goes.
    if (engine().countWithTag("SoundPlayer") >= 3) engine().destroy(*engine().findWithTag("SoundPlayer"));
}

void SoundPlayer::playSound(std::string_view sound) {
    SoundPlayer* player = firstPlayer(Engine::current());
    if (!player) return;
    struct Row {
        std::string_view event;
        void (SoundPlayer::*operation)();
    };
    // Each event leads to its own method rather than straight to a source, because the rumble has
    // rules of its own for starting and stopping.
    static constexpr Row rows[] = {
        {"Menu", &SoundPlayer::PlayMenuSound},      {"Energy", &SoundPlayer::PlayEnergySound},
        {"Bomb", &SoundPlayer::PlayBombSound},      {"Bip", &SoundPlayer::PlayBipSound},
        {"OnFire", &SoundPlayer::PlayOnFireSound},  {"Flint", &SoundPlayer::PlayFlintSound},
        {"Seisme", &SoundPlayer::PlaySeismicSound}, {"SeismeStop", &SoundPlayer::StopPlaySeismicSound},
    };
    for (const Row& row : rows)
        if (row.event == sound) return (player->*row.operation)();
}

void SoundPlayer::playContact(float speed) {
    SoundPlayer* player = firstPlayer(Engine::current());
    if (!player) return;
    // A speed that isn't finite counts as a full impact. Speed 3 gives 3 / 12 = 0.25 and so a
    // loudness of 0.5; speed 0 is raised to kSoftestClick.
    const float share = std::isfinite(speed) ? std::clamp(speed / kLoudImpactSpeed, 0.0f, 1.0f) : 1.0f;
    // Loudness follows the impact's energy, heard as roughly its square root.
    float loudness = std::max(kSoftestClick, std::sqrt(share));
    const std::uint64_t frame = player->engine().time().frameCount;
    // A contact of 0.5 after one of 0.8 in the same frame plays at 0.8 again. The remembered frame
    // starts at the largest 64-bit value, so the first contact doesn't match it.
    if (frame == player->contactFrame_) loudness = std::max(loudness, player->contactLoudness_);
    player->contactFrame_ = frame;
    player->contactLoudness_ = loudness;
    // Each frame's click a little higher or lower (within a whole tone), so that a pile clicking on every
    // frame rattles instead of humming at the frame rate. Its own sequence: the game's seeded random
    // numbers stay the physics'.
    player->contactSeed_ = player->contactSeed_ * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly. Divided by 16777216 (2 to the 24th)
    // they give 0 to just under 1, so the pitch lies between 0.89 and about 1.11.
    const float pitch = 0.89f + 0.22f * float(player->contactSeed_ >> 8) / 16777216.0f;
    // Tested this late, so the frame, loudness and pitch sequence move on even while sounds are
    // off.
    if (!soundsOn() || !player->menu_click) return;
    player->menu_click->play(loudness, pitch);
    journal(player->engine(), "Menu");
}

// "SeismeStop" finds the same source as "Seisme", as stopping needs it too. The result points into
// this player, so it must not be kept beyond the player's life; an unknown name gives null.
const Ref<AudioSource>* SoundPlayer::sourceOf(std::string_view sound) const {
    struct Row {
        std::string_view event;
        const Ref<AudioSource> SoundPlayer::*source;
    };
    static constexpr Row rows[] = {
        {"Menu", &SoundPlayer::menu_click}, {"Energy", &SoundPlayer::energy},
        {"Bomb", &SoundPlayer::small_bomb}, {"Bip", &SoundPlayer::tnt_bip},
        {"OnFire", &SoundPlayer::on_fire},  {"Flint", &SoundPlayer::flint},
        {"Seisme", &SoundPlayer::seisme},   {"SeismeStop", &SoundPlayer::seisme},
    };
    for (const Row& row : rows)
        if (row.event == sound) return &(this->*row.source);
    return nullptr;
}

void SoundPlayer::playReplaySound(std::string_view sound, float speed) {
    SoundPlayer* player = firstPlayer(Engine::current());
    if (!player || !soundsOn()) return;
    const Ref<AudioSource>* source = player->sourceOf(sound);
    if (!source || !*source) return;
    if (sound == "SeismeStop") {
        // Stops only a rumble that the replay started; one started by the game goes on.
        if (player->replayRumble_) stopIfPlaying(*source);
        player->replayRumble_ = false;
    } else if (sound == "Seisme") {
        // A rumble that is already running is neither restarted nor claimed for the replay.
        if (!(*source)->isPlaying()) {
            (*source)->play(1.0f, speed);
            player->replayRumble_ = true;
        }
    } else {
        (*source)->play(1.0f, speed);
    }
}

void SoundPlayer::stopReplaySounds() {
    SoundPlayer* player = firstPlayer(Engine::current());
    if (!player || !player->replayRumble_) return;
    stopIfPlaying(player->seisme);
    player->replayRumble_ = false;
}

void SoundPlayer::holdMotor(float speedShare) {
    SoundPlayer* player = firstPlayer(Engine::current());
    if (!player) return;
    player->motorHeldFrame_ = player->engine().time().frameCount;
    // followMotor() turns this share into a pitch, so it is kept within 0 to 1; a value that isn't
    // finite counts as idle.
    player->motorShare_ = std::isfinite(speedShare) ? std::clamp(speedShare, 0.0f, 1.0f) : 0.0f;
}

// The event is journaled only when its source is told to play, not when sounds are off or the
// source is absent.
void SoundPlayer::playOn(const Ref<AudioSource>& source, const char* event, float loudness) {
    if (!soundsOn() || !source) return;
    source->play(loudness);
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

// The rumble lasts, so a repeated "Seisme" while it runs neither restarts it nor adds to the
// journal.
void SoundPlayer::PlaySeismicSound() {
    if (soundsOn() && seisme && !seisme->isPlaying()) playOn(seisme, "Seisme");
}

// Journals a stop only when a running rumble was in fact stopped.
void SoundPlayer::StopPlaySeismicSound() {
    if (!soundsOn() || !seisme || !seisme->isPlaying()) return;
    seisme->stop();
    journal(engine(), "SeismeStop");
}

bool SoundPlayer::hasMusic(std::string_view scene) {
    return scene != "PlayScene" && scene != "LevelEditor";
}

int (*SoundPlayer::countBurning)(Engine& engine) = nullptr;

int SoundPlayer::burningPieces() const {
    return countBurning ? countBurning(engine()) : 0;
}

void SoundPlayer::Update() {
    // The volumes apply to the whole output; only the first sound player found sets them.
    if (AudioSystem* audio = engine().system<AudioSystem>(); audio && firstPlayer(engine()) == this) {
        Mixer& mixer = audio->mixer();
        // The mixer takes shares, so 60 percent becomes 0.6. With sounds off the whole output is
        // set to 0.
        mixer.setMasterVolume(soundsOn() ? float(SoundVolumes::master) / 100 : 0.0f);
        mixer.setBusVolume(AudioBus::Effects, float(SoundVolumes::effects) / 100);
        mixer.setBusVolume(AudioBus::Music, float(SoundVolumes::music) / 100);
    }
    const std::string& scene = engine().scenes().activeSceneName();
    // The name alone wouldn't show a reload of the same scene, so the load count is compared as
    // well.
    const int loads = engine().scenes().loadCount(scene);
    if (scene != scene_ || loads != sceneLoads_) {
        // The scene that the loops played in has ended (a reload of the same level too).
        stopLoopingEffects();
        scene_ = scene;
        sceneLoads_ = loads;
    }
    // Comes before the test for the first player, so that each player silences its own sources.
    if (!soundsOn()) return silence();
    if (firstPlayer(engine()) != this) return;
    followFire();
    followMotor();
    followMusic();
}

void SoundPlayer::silence() {
    for (const Ref<AudioSource>* source :
         {&menu_click, &small_bomb, &energy, &tnt_bip, &on_fire, &flint, &seisme, &music, &crackle, &motor})
        stopIfPlaying(*source);
}

// The music is left out: followMusic() decides by scene, so going from one menu to another doesn't
// interrupt it.
void SoundPlayer::stopLoopingEffects() {
    replayRumble_ = false;
    for (const Ref<AudioSource>* source : {&seisme, &crackle, &motor}) stopIfPlaying(*source);
}

void SoundPlayer::followFire() {
    const int burning = burningPieces();
    // Six burning pieces give 0.45 + 0.55 * 0.5 = 0.725 below.
    if (burning == 0) return stopIfPlaying(crackle);
    if (!crackle) return;
    // Louder as the fire spreads, up to full at a dozen pieces.
    const float loudness = 0.45f + 0.55f * std::min(1.0f, float(burning) / 12);
    if (!crackle->isPlaying()) crackle->play(loudness);
    // Set on every frame, since play() only gives the loudness at the moment the loop starts.
    crackle->setLoudness(loudness);
}

void SoundPlayer::followMotor() {
    // Held by the bulldozer's physics steps; two frames without one and it stops.
    const bool held = engine().time().frameCount <= motorHeldFrame_ + 1 && motorHeldFrame_ > 0;
    // A hold in frame 100 still counts in frame 101. The test above for a frame above 0 keeps the
    // initial 0 from passing as a hold in the first frames.
    if (!held) return stopIfPlaying(motor);
    if (!motor) return;
    if (!motor->isPlaying()) motor->play();
    // From 0.85 when idle to 1.3 at full speed.
    motor->setPitch(0.85f + 0.45f * motorShare_);
}

void SoundPlayer::followMusic() {
    if (!music) return;
    // At volume 0 the loop is stopped rather than played unheard, and a later Update starts it
    // again once the volume is raised.
    if (!hasMusic(scene_) || SoundVolumes::music == 0) return stopIfPlaying(music);
    if (!music->isPlaying()) music->play();
}

}  // namespace rubble
