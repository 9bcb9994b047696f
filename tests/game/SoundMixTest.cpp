// The game's sound as a player hears it, rendered through the mixer as a sound card would pull it: no
// clipping or clicks when rockets, bombs and the earthquake play, looping sounds that end with their scene
// or the sounds switch, the volumes, the fire's crackle, contact clicks and the replay's sounds.
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Game.h"
#include "game/Scripts/PlayScene/MenuToggle.h"
#include "game/Scripts/PlayScene/Replay/ReplayPlayer.h"
#include "game/Scripts/PlayScene/Weapons/SeismicVibration.h"
#include "game/Scripts/SceneLoader.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/SoundPlayer.h"
#include "game/Scripts/SoundVolumes.h"
#include "tests/game/FireFixture.h"
#include "tests/game/GameFixture.h"
#include "tests/support/MixRecorder.h"

namespace rubble::testing {

namespace {

using testing_support::MixFigures;
using testing_support::MixRecorder;
using testing_support::peakOf;

// What a listener would call a click: a jump from one sample to the next bigger than this share of full
// scale.
constexpr float kLargestStep = 0.05f;

std::string describe(const MixFigures& f) {
    return "peak " + std::to_string(f.peak) + ", " + std::to_string(f.fullScale) +
           " full-scale samples, step " + std::to_string(f.largestStep) + " at sample " +
           std::to_string(f.stepAt) + ", loudest 400 ms " + std::to_string(f.loudness) + " LUFS";
}

// The play scene on level 4 (a small structure on the ground that clicks when pieces touch it), with its
// output recorded.
class PlaySceneSound : public GameFixture {
  public:
    PlaySceneSound() {
        SceneLoader::levelToLoad = 4;
        EXPECT_TRUE(startGame(engine, "PlayScene"));
        recorder.run(0.5);
    }
    SoundPlayer& player() { return *engine.findWithTag("SoundPlayer")->getComponent<SoundPlayer>(); }
    void quake(bool on) {
        auto* quake = engine.findObjectOfType<SeismicVibration>();
        ASSERT_NE(quake, nullptr);
        quake->buttonDeclencher->setIsOn(on);
    }
    // Raises `event` `count` times, `apart` seconds apart, recording all the while.
    void raise(const char* event, int count, double apart) {
        for (int i = 0; i < count; ++i) {
            SoundPlayer::playSound(event);
            recorder.run(apart);
        }
    }
    void expectNoClipNorClick(const std::vector<float>& heard) {
        const MixFigures f = testing_support::measureMix(heard);
        RecordProperty("mix", describe(f));  // in the XML report, for a listener's figures
        EXPECT_EQ(f.fullScale, 0u) << describe(f);
        EXPECT_LE(f.largestStep, kLargestStep) << describe(f);
        EXPECT_GT(f.peak, 0.05f) << "nothing was heard: " << describe(f);
    }

    MixRecorder recorder{engine};
};

// Three rockets: their launch clicks, then blasts 80 ms apart, each restarting the last one mid-wave.
TEST_F(PlaySceneSound, ThreeRocketsNeitherClipNorClick) {
    raise("Menu", 3, 0.25);
    raise("Bomb", 3, 0.08);
    recorder.run(1.5);
    expectNoClipNorClick(recorder.samples());
}

// Six bombs: the beep of each as it lands, then all six blasts in one frame (the detonator), and six more
// a frame apart.
TEST_F(PlaySceneSound, SixBombsNeitherClipNorClick) {
    raise("Bip", 6, 0.1);
    recorder.run(0.5);  // the player reaches for the detonator
    for (int i = 0; i < 6; ++i) SoundPlayer::playSound("Bomb");
    recorder.run(0.5);
    raise("Bomb", 6, 1.0 / 60);
    recorder.run(1.5);
    expectNoClipNorClick(recorder.samples());
    EXPECT_EQ(soundCount("Bomb"), 12);
}

// The earthquake with the pieces clicking on the ground, switched off, on again, and the level restarted
// while it shakes.
TEST_F(PlaySceneSound, TheQuakeNeitherClipsNorClicksAndEndsWithItsLevel) {
    quake(true);
    recorder.run(2.0);
    EXPECT_GT(soundCount("Menu"), 0) << "the pieces touch the ground";
    quake(false);
    recorder.run(0.5);
    quake(true);
    recorder.run(1.0);
    const double restart = recorder.seconds();
    engine.scenes().loadScene("PlayScene");
    recorder.run(1.0);
    expectNoClipNorClick(recorder.samples());
    // The new level's quake is off: its rumble is not the old one's playing on.
    EXPECT_LT(peakOf(recorder.span(restart + 0.2, 0.3)), 0.05f);
    EXPECT_FALSE(player().seisme->isPlaying());
}

TEST_F(PlaySceneSound, TheRumbleFallsSilentWithinAFifthOfASecondOfLeavingTheLevel) {
    SoundVolumes::music = 0;  // the menus' music would play over the silence measured
    quake(true);
    recorder.run(1.0);
    EXPECT_GT(peakOf(recorder.span(0.8)), 0.05f);
    const double left = recorder.seconds();
    engine.scenes().loadScene("LevelMenu");
    recorder.run(1.5);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LevelMenu");
    EXPECT_FALSE(player().seisme->isPlaying());
    EXPECT_LT(peakOf(recorder.span(left + 0.2)), 1e-4f);
}

TEST_F(PlaySceneSound, TheRumbleFallsSilentWithinAFifthOfASecondOfSwitchingSoundsOff) {
    quake(true);
    recorder.run(1.0);
    const std::size_t events = sounds().size();
    const double off = recorder.seconds();
    SettingsPreferences::sounds = 0;  // what the settings' sounds switch sets
    recorder.run(1.0);
    EXPECT_LT(peakOf(recorder.span(off + 0.2)), 1e-4f);
    EXPECT_FALSE(player().seisme->isPlaying()) << "stopped, not only turned down";
    // The quake goes on raising its events, which play nothing.
    EXPECT_EQ(sounds().size(), events);
    SettingsPreferences::sounds = 1;
    recorder.run(0.2);
    EXPECT_TRUE(player().seisme->isPlaying()) << "the quake's next step starts it again";
}

// Contact clicks follow the impact's speed, and however many bodies touch in one frame, one click plays.
TEST_F(PlaySceneSound, ContactClicksFollowTheImpactAndPlayOnceAFrame) {
    recorder.run(2.0);  // the structure settles
    auto clickPeak = [&](const std::vector<float>& speeds) {
        recorder.run(0.3);
        const double at = recorder.seconds();
        for (float speed : speeds) SoundPlayer::playContact(speed);
        recorder.run(0.1);
        return peakOf(recorder.span(at));
    };
    const long before = soundCount("Menu");
    const float soft = clickPeak({0.5f});
    const float hard = clickPeak({SoundPlayer::kLoudImpactSpeed});
    const float many = clickPeak(std::vector<float>(30, 100.0f));
    EXPECT_LT(soft, 0.4f * hard);
    EXPECT_GT(soft, 0.0f);
    EXPECT_NEAR(many, hard, 0.1f * hard) << "thirty contacts in a frame click once";
    EXPECT_EQ(soundCount("Menu") - before, 32) << "every contact is still its \"Menu\" event";
}

// The replay plays the sound events it recorded where they happened, at its speed and pitch.
TEST_F(PlaySceneSound, TheReplayPlaysItsSoundsAtItsSpeed) {
    SoundVolumes::music = 0;
    recorder.run(0.5);
    SoundPlayer::playSound("Bomb");
    recorder.run(2.5);  // the blast has ended
    auto* replay = engine.findObjectOfType<ReplayPlayer>();
    ASSERT_NE(replay, nullptr);
    SoundPlayer& sounds = player();
    for (float speed : {1.0f, 0.25f}) {
        SCOPED_TRACE(speed);
        replay->openReplay();
        replay->setSpeed(speed);
        const int playsBefore = sounds.small_bomb->playCount();
        double startedAt = -1, endedAt = -1;
        for (double t = 0; t < 12 && endedAt < 0; t += 1.0 / 60) {
            recorder.frame(1.0f / 60);
            if (startedAt < 0 && sounds.small_bomb->playCount() > playsBefore) startedAt = t;
            if (startedAt >= 0 && !sounds.small_bomb->isPlaying()) endedAt = t;
        }
        replay->closeReplay();
        recorder.run(0.1);
        // Recorded about 1 s after the recording began (0.5 s of opening, 0.5 s of play), so heard a second
        // into the replay at full speed and four at a quarter; the 1.2 s blast lasts four times as long too.
        ASSERT_GE(startedAt, 0) << "the blast was not replayed";
        EXPECT_NEAR(startedAt, 1.0 / speed, 0.1 / speed);
        EXPECT_NEAR(endedAt - startedAt, 1.2 / speed, 0.05 / speed);
        EXPECT_EQ(sounds.small_bomb->playCount(), playsBefore + 1);
    }
    EXPECT_EQ(soundCount("Bomb"), 1) << "a replayed sound is no new event";
}

// The motor runs while the bulldozer drives and rises in pitch with its speed; leaving its view stops it.
TEST_F(PlaySceneSound, TheBulldozersMotorRunsWhileItDrives) {
    SoundPlayer& sounds = player();
    EXPECT_FALSE(sounds.motor->isPlaying());
    engine.findObjectOfType<MenuToggle>()->openBulldozerInterface();
    recorder.run(0.3);
    EXPECT_TRUE(sounds.motor->isPlaying());
    const float idle = sounds.motor->pitch;
    Joystick* stick = engine.find("JoystickMove")->getComponent<Joystick>();
    ASSERT_NE(stick, nullptr);
    stick->hold(0, 1);
    recorder.run(1.0);
    EXPECT_GT(sounds.motor->pitch, idle + 0.2f);
    stick->release();
    engine.findObjectOfType<MenuToggle>()->openMenu();  // the pause menu takes the bulldozer's place
    recorder.run(0.3);
    EXPECT_FALSE(sounds.motor->isPlaying());
    EXPECT_EQ(soundCount("Bomb") + soundCount("Seisme"), 0) << "the motor raises no sound event";
}

class SoundVolumesTest : public GameFixture {};

TEST_F(SoundVolumesTest, TheSlidersSetTheMixerAndAreStoredAndTheSwitchStillSilencesAll) {
    ASSERT_TRUE(startGame(engine, "SettingsMenu"));
    frames(2);
    EXPECT_FALSE(readPrefs().contains("masterVolume")) << "a first run stores no volume";
    auto sliderNamed = [&](const char* name) { return engine.find(name)->getComponent<Slider>(); };
    ASSERT_NE(sliderNamed("masterVolumeSlider"), nullptr);
    EXPECT_EQ(sliderNamed("musicVolumeSlider")->value(), float(SoundVolumes::kDefaultMusic));
    sliderNamed("masterVolumeSlider")->setValue(50);
    sliderNamed("effectsVolumeSlider")->setValue(30);
    sliderNamed("musicVolumeSlider")->setValue(0);
    frames(1);
    Mixer& mixer = AudioSystem::of(engine).mixer();
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 0.5f);
    EXPECT_FLOAT_EQ(mixer.busVolume(AudioBus::Effects), 0.3f);
    EXPECT_FLOAT_EQ(mixer.busVolume(AudioBus::Music), 0.0f);
    EXPECT_EQ(readPrefs()["masterVolume"], 50);
    EXPECT_EQ(readPrefs()["effectsVolume"], 30);
    EXPECT_EQ(readPrefs()["musicVolume"], 0);
    engine.find("toggleSounds")->getComponent<Toggle>()->setIsOn(false);
    frames(1);
    EXPECT_EQ(mixer.masterVolume(), 0.0f);
    EXPECT_EQ(readPrefs()["masterVolume"], 50) << "the switch leaves the volume as it was";

    // A later run reads them back; a stored value that is no volume reads as its default, with a warning.
    writePrefs({{"masterVolume", 40}, {"effectsVolume", 250}, {"musicVolume", "loud"}});
    engine.log().clear();
    ASSERT_TRUE(startGame(engine, "SettingsMenu"));
    frames(2);
    EXPECT_EQ(SoundVolumes::master, 40);
    EXPECT_EQ(SoundVolumes::effects, SoundVolumes::kDefaultEffects);
    EXPECT_EQ(SoundVolumes::music, SoundVolumes::kDefaultMusic);
    EXPECT_EQ(sliderNamed("masterVolumeSlider")->value(), 40.0f);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 2u);
}

TEST_F(SoundVolumesTest, TheMenusPlayMusicAndTheLevelDoesNot) {
    ASSERT_TRUE(startGame(engine, "MainMenu"));
    frames(3);
    SoundPlayer& player = *engine.findWithTag("SoundPlayer")->getComponent<SoundPlayer>();
    EXPECT_TRUE(player.music->isPlaying());
    EXPECT_EQ(player.music->bus, AudioBus::Music);
    EXPECT_TRUE(sounds().empty()) << "the music raises no sound event";
    SceneLoader::levelToLoad = 4;
    engine.scenes().loadSceneImmediately("PlayScene");
    frames(2);
    EXPECT_FALSE(player.music->isPlaying());
}

class FireCrackle : public FireFixture {};

TEST_F(FireCrackle, TheCrackleStartsWithTheFlamesAndStopsWithThem) {
    ground();
    GameObject& a = piece({0, 0.5f, 0});
    GameObject& b = piece({5, 0.5f, 0});
    frames(1);
    SoundPlayer& player = *engine.findWithTag("SoundPlayer")->getComponent<SoundPlayer>();
    EXPECT_FALSE(player.crackle->isPlaying());
    fire(a).Ignite(true);
    frames(1);
    EXPECT_TRUE(player.crackle->isPlaying());
    EXPECT_EQ(player.burningPieces(), 1);
    fire(b).Ignite(true);
    fire(a).Extinguish();
    frames(1);
    EXPECT_TRUE(player.crackle->isPlaying()) << "one piece still burns";
    fire(b).Extinguish();
    frames(1);
    EXPECT_FALSE(player.crackle->isPlaying());
    // A piece left to burn out: the crackle lasts as long as its flame.
    fire(a).Ignite(true);
    frames(1);
    EXPECT_TRUE(player.crackle->isPlaying());
    seconds(FireSettings::burnStep * float(FireSettings::numberOfStep) + 1.0);
    EXPECT_FALSE(flameShown(a));
    EXPECT_FALSE(player.crackle->isPlaying());
    EXPECT_EQ(soundCount("OnFire"), 3) << "the catching whoosh is still its own event";
}

}  // namespace
}  // namespace rubble::testing
