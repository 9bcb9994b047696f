// The SDL audio device path: it opens under the dummy driver and its callback pulls from the source.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/audio/AudioOutput.h"

namespace rubble {
namespace {

TEST(AudioOutput, OpensUnderTheDummyDriverAndPullsStereoFramesFromTheSource) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::atomic<long long> frames{0};
    std::atomic<bool> silentStart{true};
    AudioOutput out;
    std::string error;
    ASSERT_TRUE(out.open(
        [&](float* stereo, int n) {
            // The device hands the source a cleared buffer.
            for (int i = 0; i < n * 2; ++i)
                if (stereo[i] != 0.0f) silentStart = false;
            for (int i = 0; i < n * 2; ++i) stereo[i] = 0.25f;
            frames += n;
        },
        error))
        << error;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (frames < AudioOutput::kSampleRate / 10 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(frames.load(), AudioOutput::kSampleRate / 10);
    EXPECT_TRUE(silentStart);

    out.setPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let a callback in flight finish
    long long whilePaused = out.framesPulled();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(out.framesPulled(), whilePaused) << "a paused device must not pull samples";
}

}  // namespace
}  // namespace rubble
