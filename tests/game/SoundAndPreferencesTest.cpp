// The stored settings loaded at start-up, and sound events raised by name through the sound player.
#include "GameFixture.h"
#include "Scripts/SettingsPreferences.h"
#include "Scripts/SoundPlayer.h"

namespace rubble {
namespace {

using testing::GameFixture;

class SoundAndPreferences : public GameFixture {
  public:
    void start() { ASSERT_TRUE(startGame(engine, kFirstScene)); }
    SoundPlayer& player() { return *engine.findWithTag("SoundPlayer")->getComponent<SoundPlayer>(); }
};

TEST_F(SoundAndPreferences, AFirstRunWritesTheSixDefaultsAndSets120FramesPerSecond) {
    start();
    EXPECT_EQ(readPrefs(), (nlohmann::json{{"fpsCounter", 1},
                                           {"sounds", 1},
                                           {"reducedParticles", 0},
                                           {"targetFPS", 120},
                                           {"skyBoxV2", 0},
                                           {"ground", 0}}));
    EXPECT_EQ(engine.time().targetFrameRate, 120);
    EXPECT_EQ(engine.time().sleepTimeout, -1);
    EXPECT_EQ(SettingsPreferences::fpsCounter, 1);
    EXPECT_EQ(SettingsPreferences::sounds, 1);
}

TEST_F(SoundAndPreferences, StoredValuesWinAndOnlyMissingKeysGetDefaults) {
    writePrefs({{"targetFPS", 30}, {"skyBoxV2", 7}, {"sounds", 2}});
    start();
    EXPECT_EQ(engine.time().targetFrameRate, 30);
    EXPECT_EQ(SettingsPreferences::skyBox, 7);
    EXPECT_EQ(SettingsPreferences::sounds, 2);
    EXPECT_EQ(readPrefs()["targetFPS"], 30);
    EXPECT_EQ(readPrefs()["ground"], 0);
}

TEST_F(SoundAndPreferences, ASoundsValueOtherThanOneSilencesEveryEvent) {
    writePrefs({{"sounds", 2}});
    start();
    for (const char* event : {"Menu", "Bomb", "Energy", "Bip", "OnFire", "Flint", "Seisme"})
        SoundPlayer::playSound(event);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(player().seisme->isPlaying());
    EXPECT_FALSE(player().menu_click->isPlaying());
    // A rumble started while sounds were on is not stopped once they are off.
    SettingsPreferences::sounds = 1;
    SoundPlayer::playSound("Seisme");
    SettingsPreferences::sounds = 0;
    SoundPlayer::playSound("SeismeStop");
    EXPECT_TRUE(player().seisme->isPlaying());
}

TEST_F(SoundAndPreferences, TheRumbleStartsOnceAndStopsOnce) {
    start();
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
    for (const char* event : {"menu", "", "MENU", "Boom", "Seisme "}) SoundPlayer::playSound(event);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(SoundAndPreferences, EachEventPlaysItsOwnSourceAndABurstRestartsTheClick) {
    start();
    SoundPlayer::playSound("Menu");
    SoundPlayer::playSound("Menu");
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
    for (int load = 2; load <= 3; ++load) {
        engine.scenes().loadScene(kFirstScene);
        frames(3);
    }
    EXPECT_EQ(engine.countWithTag("SoundPlayer"), 2u);
    SoundPlayer::playSound("Menu");
    EXPECT_EQ(soundCount("Menu"), 1);  // only the first one found plays
}

TEST_F(SoundAndPreferences, WithoutASoundPlayerEventsAreDropped) {
    SoundPlayer::playSound("Menu");
    EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace rubble
