// The stored settings loaded at start-up, and sound events raised by name through the sound player.
#include "engine/storage/AtomicFile.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/SoundPlayer.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

// Stored preferences must be written before start(), since start-up is when they are read and the
// missing ones filled in. From then on the tests read the values from the SettingsPreferences
// statics, the engine's time settings and the file itself.
class SoundAndPreferences : public GameFixture {
  public:
    // ASSERT_TRUE inside a helper returns from the helper only, so a failed start is recorded
    // while the calling test runs on.
    void start() { ASSERT_TRUE(startGame(engine, kFirstScene)); }
    // Neither the object nor the component is checked for null, so call this only once start() has
    // opened a scene with a tagged sound player.
    SoundPlayer& player() { return *engine.findWithTag("SoundPlayer")->getComponent<SoundPlayer>(); }
};

TEST_F(SoundAndPreferences, AFirstRunWritesTheDefaultsAndSets120FramesPerSecond) {
    start();
    EXPECT_EQ(readPrefs(), (nlohmann::json{{"fpsCounter", 1},
                                           {"sounds", 1},
                                           {"reducedParticles", 0},
                                           {"targetFPS", 120},
                                           {"skyBoxV2", 0},
                                           {"ground", 0},
                                           {"largeInterface", 0},
                                           {"leftHanded", 0},
                                           {"reduceMotion", 0},
                                           {"wreckCounter", 1}}));
    EXPECT_EQ(engine.time().targetFrameRate, 120);
    EXPECT_EQ(engine.time().sleepTimeout, -1);
    EXPECT_EQ(SettingsPreferences::fpsCounter, 1);
    EXPECT_EQ(SettingsPreferences::sounds, 1);
}

TEST_F(SoundAndPreferences, StoredValuesWinAndOnlyMissingKeysGetDefaults) {
    writePrefs({{"targetFPS", 30}, {"skyBoxV2", 7}, {"sounds", 2}});
    start();
    // The 30 is checked twice: here to show that the stored value reaches the engine, and below in
    // the file to show that filling in the missing keys did not overwrite it.
    EXPECT_EQ(engine.time().targetFrameRate, 30);
    EXPECT_EQ(SettingsPreferences::skyBox, 7);
    EXPECT_EQ(SettingsPreferences::sounds, 2);
    EXPECT_EQ(readPrefs()["targetFPS"], 30);
    EXPECT_EQ(readPrefs()["ground"], 0);
}

// The defaults go in one write: a folder that cannot take the file is one error, not one per key.
TEST_F(SoundAndPreferences, TheDefaultsAreOneWriteAndAFailedOneIsOneError) {
    // The failure has to be armed before start(), because the defaults are written during
    // start-up. It is reset straight afterwards so that it cannot hit a later write.
    failAtomicWriteStepForTesting(AtomicWriteStep::Create, EACCES);
    start();
    failAtomicWriteStepForTesting(AtomicWriteStep::None);
    EXPECT_EQ(engine.log().count(LogLevel::Error), 1u);
    // The default still applies in memory although nothing reached the disk.
    EXPECT_EQ(SettingsPreferences::targetFPS, 120);
    EXPECT_FALSE(std::filesystem::exists(prefsPath()));
}

// A frame rate, sky box or ground the game does not have reads as its default; the switches keep their
// rule (anything but 1 is off) and good keys stay as they are.
TEST_F(SoundAndPreferences, OutOfRangeValuesReadAsTheirDefaults) {
    // Each row needs all three keys, because operator[] on a const json object is undefined for a
    // missing one. The third row holds 9 and 10 as accepted values, while the first shows that a
    // ground of 11 is already out of range.
    struct Case {
        nlohmann::json stored;
        int32_t targetFPS, skyBox, ground;
    } cases[] = {
        {{{"targetFPS", -5}, {"skyBoxV2", 99999}, {"ground", 11}}, 120, 0, 0},
        {{{"targetFPS", 0}, {"skyBoxV2", -1}, {"ground", -3}}, 120, 0, 0},
        {{{"targetFPS", 30}, {"skyBoxV2", 9}, {"ground", 10}}, 30, 9, 10},
        {{{"targetFPS", "fast"}, {"skyBoxV2", 3}, {"ground", 2}}, 120, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        writePrefs(c.stored);
        // All rows share one engine, so the log is emptied to count the warnings of this start
        // alone.
        engine.log().clear();
        start();
        EXPECT_EQ(SettingsPreferences::targetFPS, c.targetFPS);
        EXPECT_EQ(engine.time().targetFrameRate, c.targetFPS);
        EXPECT_EQ(SettingsPreferences::skyBox, c.skyBox);
        EXPECT_EQ(SettingsPreferences::ground, c.ground);
        // Counts the keys whose stored value was replaced and expects one warning for each. The
        // first row gives 3, the third 0, and the fourth 1, since the string "fast" is unequal to
        // 120.
        const int odd = (c.targetFPS != c.stored["targetFPS"]) + (c.skyBox != c.stored["skyBoxV2"]) +
                        (c.ground != c.stored["ground"]);
        EXPECT_EQ(engine.log().count(LogLevel::Warning), std::size_t(odd));
    }
    writePrefs({{"sounds", 7}, {"fpsCounter", -2}});
    start();
    EXPECT_EQ(SettingsPreferences::sounds, 7);
    EXPECT_EQ(SettingsPreferences::fpsCounter, -2);
}

TEST_F(SoundAndPreferences, ASoundsValueOtherThanOneSilencesEveryEvent) {
    writePrefs({{"sounds", 2}});
    start();
    for (const char* event : {"Menu", "Bomb", "Energy", "Bip", "OnFire", "Flint", "Seisme"})
        SoundPlayer::playSound(event);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(player().seisme->isPlaying());
    EXPECT_FALSE(player().menu_click->isPlaying());
    // With sounds off "SeismeStop" is no event, but the rumble it would stop does not play on: the switch
    // silences it by the next frame.
    SettingsPreferences::sounds = 1;
    SoundPlayer::playSound("Seisme");
    SettingsPreferences::sounds = 0;
    SoundPlayer::playSound("SeismeStop");
    EXPECT_EQ(sounds(), std::vector<std::string>{"Seisme"});
    frames(1);
    EXPECT_FALSE(player().seisme->isPlaying());
}

TEST_F(SoundAndPreferences, TheRumbleStartsOnceAndStopsOnce) {
    start();
    frames(5);  // into the first menu: a scene change stops every looping effect
    for (int i = 0; i < 50; ++i) {
        SoundPlayer::playSound("Seisme");
        frames(1);
    }
    EXPECT_EQ(player().seisme->playCount(), 1);
    EXPECT_TRUE(player().seisme->isPlaying());  // it loops while the quake goes on
    SoundPlayer::playSound("SeismeStop");
    EXPECT_FALSE(player().seisme->isPlaying());
    SoundPlayer::playSound("SeismeStop");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Seisme", "SeismeStop"}));
}

TEST_F(SoundAndPreferences, NamesOutsideTheTableDoNothing) {
    start();
    // Names must match exactly: another case, an empty name or a trailing space as in "Seisme "
    // makes the event unknown.
    for (const char* event : {"menu", "", "MENU", "Boom", "Seisme "}) SoundPlayer::playSound(event);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(SoundAndPreferences, EachEventPlaysItsOwnSourceAndABurstRestartsTheClick) {
    start();
    SoundPlayer::playSound("Menu");
    SoundPlayer::playSound("Menu");
    // Unlike the rumble, a click raised while the last one is still playing starts again, so two
    // calls in the same frame count as two plays.
    EXPECT_EQ(player().menu_click->playCount(), 2);
    EXPECT_TRUE(player().menu_click->isPlaying());
    SoundPlayer::playSound("Bomb");
    EXPECT_TRUE(player().small_bomb->isPlaying());
    EXPECT_FALSE(player().energy->isPlaying());
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Menu", "Menu", "Bomb"}));
}

TEST_F(SoundAndPreferences, ThreeLoadsOfTheSoundPlayerSceneLeaveTwoSoundPlayers) {
    start();
    frames(1);
    // start() was the first load, so the loop counts from 2. Frames must run after each request
    // because the scene switches at the end of a frame, not inside loadScene.
    for (int load = 2; load <= 3; ++load) {
        engine.scenes().loadScene(kFirstScene);
        frames(3);
    }
    EXPECT_EQ(engine.countWithTag("SoundPlayer"), 2u);
    SoundPlayer::playSound("Menu");
    EXPECT_EQ(soundCount("Menu"), 1);  // only the first one found plays
}

TEST_F(SoundAndPreferences, WithoutASoundPlayerEventsAreDropped) {
    // No scene has been started here, so there is no tagged object to find and the call must
    // return without using a player.
    SoundPlayer::playSound("Menu");
    EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace rubble
