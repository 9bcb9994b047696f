#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"

namespace rubble {
namespace {

// A clip's length and the loudness the sound tool levels it to (LUFS: a one-shot by its loudest 400 ms, a
// loop over its whole length).
struct ClipExpectation {
    const char* file;
    double minSeconds;
    double maxSeconds;
    double loudness;
    bool loop = false;
};

class SoundClip : public ::testing::TestWithParam<ClipExpectation> {};
class OneShotClip : public SoundClip {};
class LoopClip : public SoundClip {};

std::shared_ptr<AudioClip> loadResource(const std::string& file, Log& log) {
    return loadWav(std::filesystem::path(RUBBLE_RESOURCE_DIR) / "sounds" / file, log);
}

// Root mean square over the half-open range from begin to end. The range must not be empty, or the
// division is zero by zero.
double rms(const std::vector<float>& s, std::size_t begin, std::size_t end) {
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(end - begin));
}

TEST_P(SoundClip, LoadsWithASensibleLengthAndLevel) {
    Log log;
    auto clip = loadResource(GetParam().file, log);
    ASSERT_NE(clip, nullptr) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_GE(clip->duration(), GetParam().minSeconds);
    EXPECT_LE(clip->duration(), GetParam().maxSeconds);

    const auto& s = clip->samples();
    float peak = 0;
    std::size_t clipped = 0;
    for (float v : s) {
        peak = std::max(peak, std::abs(v));
        if (std::abs(v) > 0.999f) ++clipped;
    }
    EXPECT_EQ(clipped, 0u) << "clipped";
    EXPECT_LE(peak, 0.9f) << "no headroom left for the mixer";
    EXPECT_GT(rms(s, 0, s.size()), 0.005) << "nearly silent";
    // Levelled, so that none drowns the others: the blast leads, the beep and the click stay under it.
    const double loudness =
        GetParam().loop ? averageLoudness(s, kAudioSampleRate) : maxMomentaryLoudness(s, kAudioSampleRate);
    EXPECT_NEAR(loudness, GetParam().loudness, 1.0);
}

TEST_P(OneShotClip, StartsAndEndsAtRest) {
    Log log;
    auto clip = loadResource(GetParam().file, log);
    ASSERT_NE(clip, nullptr);
    // A clip that starts or stops away from zero clicks.
    EXPECT_LT(std::abs(clip->samples().front()), 0.01f);
    EXPECT_LT(std::abs(clip->samples().back()), 0.01f);
}

std::string clipTestName(const ::testing::TestParamInfo<ClipExpectation>& clipInfo) {
    std::string name = clipInfo.param.file;
    // Test names may not contain a dot, so "menu_click.wav" becomes "menu_click".
    return name.substr(0, name.find('.'));
}

const ClipExpectation kOneShots[] = {
    {"menu_click.wav", 0.03, 0.1, -30}, {"small_bomb.wav", 0.8, 1.6, -16}, {"energy.wav", 0.25, 0.6, -18},
    {"tnt_bip.wav", 0.08, 0.25, -27},   {"on_fire.wav", 0.7, 1.4, -19},    {"flint.wav", 0.15, 0.45, -20},
};
const ClipExpectation kLoops[] = {
    {"seisme.wav", 2.0, 4.0, -20, true},
    {"fire_crackle.wav", 1.0, 2.0, -25, true},
    {"bulldozer_motor.wav", 0.5, 1.5, -23, true},
    {"menu_music.wav", 3.0, 5.0, -20, true},
};

INSTANTIATE_TEST_SUITE_P(OneShots, SoundClip, ::testing::ValuesIn(kOneShots), clipTestName);
INSTANTIATE_TEST_SUITE_P(Loops, SoundClip, ::testing::ValuesIn(kLoops), clipTestName);
INSTANTIATE_TEST_SUITE_P(Resources, OneShotClip, ::testing::ValuesIn(kOneShots), clipTestName);
INSTANTIATE_TEST_SUITE_P(Resources, LoopClip, ::testing::ValuesIn(kLoops), clipTestName);

// The blast and the rumble carry energy that a phone's speaker plays, not only sub-bass: most of it lies
// above 150 Hz in the blast, and a good part of it in the rumble.
TEST(SoundClips, TheBlastAndTheRumbleReachAbove150Hz) {
    for (const auto& [file, highestLowShare] :
         {std::pair{"small_bomb.wav", 0.5}, std::pair{"seisme.wav", 0.65}}) {
        SCOPED_TRACE(file);
        Log log;
        auto clip = loadResource(file, log);
        ASSERT_NE(clip, nullptr);
        // Two one-pole low-passes at 150 Hz split the energy.
        const float a = 1 - std::exp(-6.2831853f * 150 / kAudioSampleRate);
        float first = 0, second = 0;
        double all = 0, low = 0;
        for (float v : clip->samples()) {
            first += a * (v - first);
            second += a * (first - second);
            all += double(v) * v;
            low += double(second) * second;
        }
        EXPECT_LT(low / all, highestLowShare);
    }
}

TEST_P(LoopClip, LoopsWithoutAClickOrAGap) {
    Log log;
    auto clip = loadResource(GetParam().file, log);
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->samples();
    double stepSum = 0;
    for (std::size_t i = 1; i < s.size(); ++i) stepSum += std::abs(s[i] - s[i - 1]);
    const double typicalStep = stepSum / double(s.size() - 1);
    EXPECT_LE(std::abs(s.front() - s.back()), 3 * typicalStep);

    // Neither end fades out: a seamless join also keeps the level across it.
    const std::size_t edge = kAudioSampleRate / 20;
    const double level = rms(s, 0, s.size());
    EXPECT_GT(rms(s, 0, edge), 0.5 * level);
    EXPECT_GT(rms(s, s.size() - edge, s.size()), 0.5 * level);
}

}  // namespace
}  // namespace rubble
