#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/support/MixRecorder.h"

namespace rubble {
namespace {

// A clip whose every sample tells its position: sample i is (i + 1) / divisor.
std::shared_ptr<const AudioClip> rampClip(int length, float divisor = 1000) {
    std::vector<float> samples;
    // Counting from 1 keeps the first sample apart from the zeros of silence.
    for (int i = 0; i < length; ++i) samples.push_back(float(i + 1) / divisor);
    return std::make_shared<AudioClip>("ramp", std::move(samples));
}

// With a constant level the output depends on volumes alone, not on how far the voices have moved.
std::shared_ptr<const AudioClip> constantClip(float value, int length) {
    return std::make_shared<AudioClip>("constant", std::vector<float>(std::size_t(length), value));
}

// Mixes `frames` frames and returns the left channel, checking that the right one matches it.
std::vector<float> mixLeft(Mixer& mixer, int frames) {
    std::vector<float> stereo(2 * std::size_t(frames), 7.0f);  // junk: mix must overwrite it
    mixer.mix(stereo.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
        left.push_back(stereo[2 * i]);
    }
    return left;
}

// Lets the tests ask advance for a number of frames, fractions included, although it takes
// seconds.
double framesToSeconds(double frames) {
    return frames / kAudioSampleRate;
}

constexpr int kFadeIn = Mixer::kFadeInFrames;

std::shared_ptr<const AudioClip> sineClip(float amplitude, float hz, double seconds) {
    std::vector<float> samples(std::size_t(seconds * kAudioSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(6.2831853f * hz * float(i) / kAudioSampleRate);
    return std::make_shared<AudioClip>("sine", std::move(samples));
}

std::vector<float> render(Mixer& mixer, double seconds) {
    std::vector<float> out;
    testing_support::renderInto(mixer, std::size_t(seconds * kAudioSampleRate), out);
    return out;
}

TEST(Mixer, StopThenPlayGivesAFreshVoiceFromTheStart) {
    Mixer mixer;
    auto clip = rampClip(100);
    const VoiceId first = mixer.play(clip, 1.0f, false);
    mixLeft(mixer, 30);
    mixer.stop(first);
    EXPECT_FALSE(mixer.isPlaying(first));
    // It fades out over a few milliseconds, then is silent.
    const auto fading = mixLeft(mixer, Mixer::kFadeOutFrames);
    EXPECT_LT(fading[0], 0.031f);
    EXPECT_GT(fading[0], 0.02f);
    EXPECT_LT(fading.back(), 0.001f);
    EXPECT_EQ(mixLeft(mixer, 5), std::vector<float>(5, 0.0f));

    const VoiceId second = mixer.play(clip, 1.0f, false);
    EXPECT_NE(second, first);
    EXPECT_TRUE(mixer.isPlaying(second));
    EXPECT_FALSE(mixer.isPlaying(first));
    // The new voice rises over its fade-in, then plays the clip as it is.
    auto out = mixLeft(mixer, kFadeIn + 2);
    EXPECT_FLOAT_EQ(out[0], 0.001f / kFadeIn);
    EXPECT_EQ(out[kFadeIn - 1], float(kFadeIn) / 1000);
    EXPECT_EQ(out[kFadeIn], float(kFadeIn + 1) / 1000);

    // A stale id neither stops nor changes the new voice.
    mixer.stop(first);
    mixer.setVolume(first, 0.0f);
    EXPECT_TRUE(mixer.isPlaying(second));
    EXPECT_EQ(mixLeft(mixer, 1)[0], float(kFadeIn + 3) / 1000);
}

TEST(Mixer, IdsAreNeverReused) {
    Mixer mixer;
    auto clip = rampClip(10);
    VoiceId previous = 0;
    for (int i = 0; i < 50; ++i) {
        // Every third call passes no clip and must still use up an id. Even turns loop and are
        // left running, odd ones are stopped, so ids must rise whatever became of earlier voices.
        const VoiceId id = mixer.play(i % 3 ? clip : nullptr, 1.0f, i % 2 == 0);
        EXPECT_GT(id, previous);
        previous = id;
        if (i % 2) mixer.stop(id);
        mixLeft(mixer, 4);
    }
}

TEST(Mixer, NullAndEmptyClipsNeverPlay) {
    Mixer mixer;
    const VoiceId none = mixer.play(nullptr, 1.0f, true);
    // Looping is the harder case for an empty clip: there is no sample to wrap round to.
    const VoiceId empty = mixer.play(std::make_shared<AudioClip>("empty", std::vector<float>{}), 1.0f, true);
    EXPECT_NE(none, empty);
    EXPECT_FALSE(mixer.isPlaying(none));
    EXPECT_FALSE(mixer.isPlaying(empty));
    EXPECT_EQ(mixLeft(mixer, 4), std::vector<float>(4, 0.0f));
}

TEST(Mixer, OneShotEndsAfterItsLengthThroughMix) {
    Mixer mixer;
    const VoiceId id = mixer.play(rampClip(100), 1.0f, false);
    std::vector<float> out;
    // Buffers of 7 frames do not divide the clip, so the end falls inside a buffer.
    while (out.size() < 98) {
        auto chunk = mixLeft(mixer, 7);
        out.insert(out.end(), chunk.begin(), chunk.end());
        EXPECT_TRUE(mixer.isPlaying(id)) << out.size();
    }
    auto last = mixLeft(mixer, 7);
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_EQ(last, (std::vector<float>{0.099f, 0.1f, 0, 0, 0, 0, 0}));
    for (std::size_t i = kFadeIn; i < out.size(); ++i) ASSERT_EQ(out[i], float(i + 1) / 1000) << i;
}

TEST(Mixer, OneShotEndsAfterItsLengthThroughAdvance) {
    Mixer mixer;
    // At 44100 Hz a 1/60 s step is 735 frames: 29 steps reach 21315, short of 22000, and the 30th
    // passes it. The large divisor keeps the ramp below full level, at most 0.22.
    const VoiceId id = mixer.play(rampClip(22000, 1e5f), 1.0f, false);
    // Frame times of 1/60 s, as the headless loop advances it.
    for (int frame = 0; frame < 29; ++frame) mixer.advance(1.0 / 60);
    EXPECT_TRUE(mixer.isPlaying(id));
    // The tolerance lets the position be one sample off, a difference of 0.00001, as 1/60 is not
    // exact in binary.
    EXPECT_NEAR(mixLeft(mixer, 1)[0], float(29 * 735 + 1) / 1e5f, 1.5e-5f);
    mixer.advance(1.0 / 60);
    EXPECT_FALSE(mixer.isPlaying(id));
}

TEST(Mixer, AdvanceCarriesFractionsOfAFrame) {
    Mixer mixer;
    const VoiceId id = mixer.play(rampClip(1), 1.0f, false);
    mixer.advance(framesToSeconds(0.6));
    EXPECT_TRUE(mixer.isPlaying(id));
    // 0.6 and 0.6 make 1.2 frames, past the one-frame clip. Dropping the fraction at each call
    // would leave the voice playing for good.
    mixer.advance(framesToSeconds(0.6));
    EXPECT_FALSE(mixer.isPlaying(id));
    // Zero, negative and absurd spans are harmless.
    const VoiceId looping = mixer.play(rampClip(3), 1.0f, true);
    mixer.advance(0);
    mixer.advance(-5);
    // Far more frames than an integer can count, so the position has to be wrapped without such a
    // count.
    mixer.advance(1e300);
    EXPECT_TRUE(mixer.isPlaying(looping));
}

TEST(Mixer, LoopWrapsWithoutAJump) {
    Mixer mixer;
    auto clip = rampClip(100);
    const VoiceId id = mixer.play(clip, 1.0f, true);
    auto out = mixLeft(mixer, 250);
    EXPECT_TRUE(mixer.isPlaying(id));
    for (int i = kFadeIn; i < 250; ++i) ASSERT_EQ(out[i], clip->samples()[i % 100]) << i;
    EXPECT_EQ(out[200], out[100]);  // the sample after the last is the first

    // advance wraps the same way: 250 + 150 frames puts the voice back at sample 0.
    mixer.advance(framesToSeconds(150.5));
    EXPECT_TRUE(mixer.isPlaying(id));
    EXPECT_EQ(mixLeft(mixer, 2), (std::vector<float>{0.001f, 0.002f}));
}

TEST(Mixer, VolumesScaleEachVoiceAndGlideToNewValues) {
    Mixer mixer;
    const VoiceId a = mixer.play(constantClip(0.4f, 10000), 0.5f, false);
    mixer.play(constantClip(0.4f, 10000), 0.25f, false);
    EXPECT_FLOAT_EQ(mixLeft(mixer, kFadeIn)[kFadeIn - 1], 0.3f);
    mixer.setVolume(a, 1.5f);
    // The new volume is reached over the fade-out's length, a little at every frame.
    auto glide = mixLeft(mixer, Mixer::kFadeOutFrames + 1);
    EXPECT_GT(glide[0], 0.3f);
    EXPECT_LT(glide[0], 0.31f);
    EXPECT_FLOAT_EQ(glide.back(), 0.7f);
    // The buses and the master volume multiply, and glide the same way.
    mixer.setBusVolume(AudioBus::Effects, 0.5f);
    mixer.setMasterVolume(0.5f);
    EXPECT_EQ(mixer.busVolume(AudioBus::Effects), 0.5f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 2 * Mixer::kFadeOutFrames).back(), 0.175f);
    const VoiceId music = mixer.play(constantClip(0.4f, 10000), 1.0f, true, AudioBus::Music);
    mixer.stop(a);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 2 * Mixer::kFadeOutFrames).back(), 0.025f + 0.2f);
    mixer.setBusVolume(AudioBus::Music, 0.0f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 2 * Mixer::kFadeOutFrames).back(), 0.025f);
    EXPECT_TRUE(mixer.isPlaying(music));
}

// However many loud voices sum up, the limiter keeps the output under its ceiling, lets go again, and
// leaves a quiet mix exactly as it is.
TEST(Mixer, TheLimiterKeepsEverySumUnderTheCeiling) {
    Mixer mixer;
    for (int i = 0; i < 6; ++i) mixer.play(sineClip(0.8f, 220, 0.5), 1.0f, false);
    mixer.play(constantClip(-0.9f, 4000), 1.0f, false);
    const auto loud = render(mixer, 1.5);
    const auto figures = testing_support::measureMix(loud);
    EXPECT_EQ(figures.fullScale, 0u);
    EXPECT_LE(figures.peak, Mixer::kCeiling + 1e-6f);
    EXPECT_GT(figures.peak, 0.8f * Mixer::kCeiling);
    // A quiet voice after the release plays at its own level.
    mixer.play(constantClip(0.3f, 1000), 1.0f, false);
    EXPECT_FLOAT_EQ(render(mixer, 0.02)[500], 0.3f);
}

// No stop, restart or volume change makes a step: each is a fade of a few milliseconds.
TEST(Mixer, StoppingRestartingAndTurningDownNeverStep) {
    Mixer mixer;
    auto tone = sineClip(0.8f, 100, 2.0);  // a low tone: its own steps are small
    VoiceId id = mixer.play(tone, 1.0f, true);
    std::vector<float> out;
    testing_support::renderInto(mixer, 3000, out);
    for (int restart = 0; restart < 5; ++restart) {  // the old playback fades under the new one
        mixer.stop(id);
        id = mixer.play(tone, 1.0f, true);
        testing_support::renderInto(mixer, std::size_t(1500 + 700 * restart), out);
    }
    mixer.setVolume(id, 0.1f);
    testing_support::renderInto(mixer, 2000, out);
    mixer.setMasterVolume(0.0f);
    testing_support::renderInto(mixer, 2000, out);
    mixer.setMasterVolume(1.0f);
    mixer.stopAll();
    EXPECT_FALSE(mixer.isPlaying(id));
    testing_support::renderInto(mixer, 2000, out);
    EXPECT_EQ(mixer.playingCount(), 0u);
    const auto figures = testing_support::measureMix(out);
    // Cutting the tone off instead would step by up to 0.8.
    EXPECT_LT(figures.largestStep, 0.05f) << "at sample " << figures.stepAt;
    EXPECT_EQ(out.back(), 0.0f);
}

TEST(Mixer, ARatePlaysTheClipSlowerOrFaster) {
    Mixer mixer;
    auto clip = rampClip(1000);
    const VoiceId slow = mixer.play(clip, 1.0f, false, AudioBus::Effects, 0.25f);
    auto out = mixLeft(mixer, 400);
    // A quarter as fast: between samples, the line that joins them.
    EXPECT_FLOAT_EQ(out[200], 0.051f);
    EXPECT_FLOAT_EQ(out[201], 0.05125f);
    mixer.advance(framesToSeconds(3500));
    EXPECT_TRUE(mixer.isPlaying(slow));
    mixer.advance(framesToSeconds(101));
    EXPECT_FALSE(mixer.isPlaying(slow));
    const VoiceId fast = mixer.play(clip, 1.0f, false, AudioBus::Effects, 2.0f);
    mixLeft(mixer, 499);
    EXPECT_TRUE(mixer.isPlaying(fast));
    mixLeft(mixer, 1);
    EXPECT_FALSE(mixer.isPlaying(fast));
}

TEST(Mixer, PausedGivesSilenceAndHoldsEveryVoice) {
    Mixer mixer;
    const VoiceId id = mixer.play(rampClip(100), 1.0f, false);
    mixLeft(mixer, 50);
    mixer.setPaused(true);
    EXPECT_TRUE(mixer.paused());
    EXPECT_EQ(mixLeft(mixer, 500), std::vector<float>(500, 0.0f));
    mixer.advance(10.0);
    EXPECT_TRUE(mixer.isPlaying(id));
    mixer.setPaused(false);
    EXPECT_EQ(mixLeft(mixer, 1)[0], 0.051f);
}

}  // namespace
}  // namespace rubble
