// The SDL audio device path: it opens under the dummy driver and its callback pulls the mixer's sound.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

namespace rubble {
namespace {

template <class Condition>
bool waitFor(Condition done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

TEST(AudioOutput, OpensUnderTheDummyDriverAndPlaysTheMixerThroughItsCallback) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    std::atomic<float> loudest{0};
    AudioOutput out;
    std::string error;
    ASSERT_TRUE(out.open(
        [&](float* stereo, int frames) {
            mixer.mix(stereo, frames);
            for (int i = 0; i < frames * AudioOutput::kChannels; ++i)
                if (stereo[i] > loudest) loudest = stereo[i];
        },
        error))
        << error;

    auto clip = std::make_shared<AudioClip>("tone", std::vector<float>(kAudioSampleRate / 10, 0.5f));
    VoiceId voice = mixer.play(clip, 1.0f, false);
    // Only the device moves the voice on, so the clip ends because the callback pulled it through.
    EXPECT_TRUE(waitFor([&] { return !mixer.isPlaying(voice); }));
    EXPECT_GT(loudest.load(), 0.2f);
    EXPECT_GE(out.framesPulled(), kAudioSampleRate / 10);

    out.setPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a callback in flight finishes
    long long whilePaused = out.framesPulled();
    VoiceId held = mixer.play(clip, 1.0f, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(out.framesPulled(), whilePaused) << "a paused device must not pull samples";
    EXPECT_TRUE(mixer.isPlaying(held));
    out.setPaused(false);
    EXPECT_TRUE(waitFor([&] { return !mixer.isPlaying(held); }));

    out.close();
    long long closed = out.framesPulled();
    EXPECT_GT(closed, whilePaused);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(out.framesPulled(), closed);
}

}  // namespace
}  // namespace rubble
