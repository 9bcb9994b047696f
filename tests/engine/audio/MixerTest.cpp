/*
 * Plays short made-up clips through a mixer and checks the exact samples that come out. Time moves
 * in two ways: mix writes interleaved stereo and moves the voices by the frames written, while
 * advance moves them by seconds and writes nothing. Both act on the same positions, so a test can
 * advance and then mix one frame to read where a voice stands. Voices are addressed only by the id
 * that play returns, which stays valid to ask about after the voice has ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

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

TEST(Mixer, StopThenPlayGivesAFreshVoiceFromTheStart) {
    Mixer mixer;
    auto clip = rampClip(100);
    const VoiceId first = mixer.play(clip, 1.0f, false);
    mixLeft(mixer, 30);
    mixer.stop(first);
    EXPECT_FALSE(mixer.isPlaying(first));
    EXPECT_EQ(mixLeft(mixer, 5), std::vector<float>(5, 0.0f));

    const VoiceId second = mixer.play(clip, 1.0f, false);
    EXPECT_NE(second, first);
    EXPECT_TRUE(mixer.isPlaying(second));
    EXPECT_FALSE(mixer.isPlaying(first));
    // The first voice had reached sample 30, so starting at 0.001 shows that the position was not
    // carried over.
    auto out = mixLeft(mixer, 3);
    EXPECT_EQ(out, (std::vector<float>{0.001f, 0.002f, 0.003f}));

    // A stale id neither stops nor changes the new voice.
    mixer.stop(first);
    mixer.setVolume(first, 0.0f);
    EXPECT_TRUE(mixer.isPlaying(second));
    EXPECT_EQ(mixLeft(mixer, 1)[0], 0.004f);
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
    // 14 buffers took 98 samples, so this one holds the last two and five frames of silence. The
    // voice must count as ended as soon as this mix returns.
    auto last = mixLeft(mixer, 7);
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_EQ(last, (std::vector<float>{0.099f, 0.1f, 0, 0, 0, 0, 0}));
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], float(i + 1) / 1000) << i;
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
    for (int i = 0; i < 250; ++i) ASSERT_EQ(out[i], clip->samples()[i % 100]) << i;
    EXPECT_EQ(out[100], out[0]);  // the sample after the last is the first

    // advance wraps the same way: 250 + 150 frames puts the voice back at sample 0.
    mixer.advance(framesToSeconds(150.5));
    EXPECT_TRUE(mixer.isPlaying(id));
    EXPECT_EQ(mixLeft(mixer, 2), (std::vector<float>{0.001f, 0.002f}));
}

TEST(Mixer, VolumeScalesEachVoiceAndTheSumIsClamped) {
    Mixer mixer;
    const VoiceId a = mixer.play(constantClip(0.4f, 100), 0.5f, false);
    mixer.play(constantClip(0.4f, 100), 0.25f, false);
    // 0.4 x 0.5 + 0.4 x 0.25 = 0.3. With the first voice at volume 2 the sum is 0.8 + 0.1 = 0.9,
    // and the third voice lifts it to 1.3, which is cut to 1.
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.3f);
    mixer.setVolume(a, 2.0f);
    EXPECT_FLOAT_EQ(mixLeft(mixer, 1)[0], 0.9f);
    mixer.play(constantClip(0.4f, 100), 1.0f, false);
    EXPECT_EQ(mixLeft(mixer, 1)[0], 1.0f);

    Mixer negative;
    negative.play(constantClip(-0.8f, 10), 1.0f, false);
    negative.play(constantClip(-0.8f, 10), 1.0f, false);
    EXPECT_EQ(mixLeft(negative, 1)[0], -1.0f);
}

TEST(Mixer, PausedGivesSilenceAndHoldsEveryVoice) {
    Mixer mixer;
    const VoiceId id = mixer.play(rampClip(100), 1.0f, false);
    mixLeft(mixer, 10);
    mixer.setPaused(true);
    EXPECT_TRUE(mixer.paused());
    // Both ways of moving time are tried for far longer than the 100-frame clip. Ten frames were
    // played before the pause, so the next sample is the eleventh, 0.011.
    EXPECT_EQ(mixLeft(mixer, 500), std::vector<float>(500, 0.0f));
    mixer.advance(10.0);
    EXPECT_TRUE(mixer.isPlaying(id));
    mixer.setPaused(false);
    EXPECT_EQ(mixLeft(mixer, 1)[0], 0.011f);
}

}  // namespace
}  // namespace rubble
