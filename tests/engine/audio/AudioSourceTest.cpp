// An audio source on a scene object playing through the engine's mixer, with no sound card.
#include <gtest/gtest.h>

#include "engine/EngineSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace rubble {
namespace {

// A constant level is enough here, since these tests ask only whether the source plays.
std::shared_ptr<AudioClip> tone(double seconds) {
    return std::make_shared<AudioClip>("tone",
                                       std::vector<float>(std::size_t(seconds * kAudioSampleRate), 0.25f));
}

// The systems go in before the speaker object is made. The engine owns that object, so the plain
// source pointer is good only while the engine lives.
struct AudioFixture : ::testing::Test {
    Engine engine;
    AudioSource* source = nullptr;
    void SetUp() override {
        installStandardSystems(engine);
        source = &engine.createObject("speaker").addComponent<AudioSource>(tone(0.5));
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame count: 0.3 s gives 18 frames even if the product
        // lands just below 18.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.frame(1.0f / 60.0f);
    }
};

TEST_F(AudioFixture, PlaysUntilTheClipEndsAndStopsOnRequest) {
    source->play();
    EXPECT_TRUE(source->isPlaying());
    run(0.3);
    EXPECT_TRUE(source->isPlaying());
    run(0.3);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PlayingAgainStartsOverFromTheBeginning) {
    source->play();
    run(0.4);
    source->play();  // restart: a further 0.5 s from now
    // That is 0.7 s after the first start, past the 0.5 s clip, but only 0.3 s after the second. A
    // count of one shows that the restart left no second voice.
    run(0.3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioSystem::of(engine).mixer().playingCount(), 1u);
    run(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, ALoopingSourcePlaysOnAndADeactivatedOneFallsSilent) {
    source->loop = true;
    source->play();
    // Four clip lengths.
    run(2.0);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace rubble
