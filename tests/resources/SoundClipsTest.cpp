/*
 * Loads the game's sound clips from the resource folder and measures their samples: length, peak,
 * share of clipped samples and overall loudness. Two tables give each clip its allowed length, and
 * the parameterised suites run once per entry. One-shot clips must also begin and end near zero,
 * while the looping rumble is held to a different rule, that its end joins its start without a
 * jump or a dip in level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>

#include "engine/audio/AudioClip.h"

namespace rubble {
namespace {

struct ClipExpectation {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

class SoundClip : public ::testing::TestWithParam<ClipExpectation> {};
// A separate fixture type gives the rest-at-both-ends test its own suite, so it can be
// instantiated without the loop, which need not start or end at zero.
class OneShotClip : public SoundClip {};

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
    // The first log line, if there is one, is printed with the failure to show why loading gave
    // null.
    ASSERT_NE(clip, nullptr) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_GE(clip->duration(), GetParam().minSeconds);
    EXPECT_LE(clip->duration(), GetParam().maxSeconds);

    const auto& s = clip->samples();
    float peak = 0;
    std::size_t clipped = 0;
    for (float v : s) {
        peak = std::max(peak, std::abs(v));
        // Samples this close to full scale count as clipped. Fewer than one in a thousand may be,
        // so a clip of 40000 samples must have under 40.
        if (std::abs(v) > 0.999f) ++clipped;
    }
    EXPECT_GT(peak, 0.3f) << "too quiet";
    EXPECT_LT(double(clipped), 0.001 * double(s.size())) << "clipped";
    // The peak alone could come from a single spike, so the average level is checked too.
    EXPECT_GT(rms(s, 0, s.size()), 0.02) << "nearly silent";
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
    {"menu_click.wav", 0.03, 0.1}, {"small_bomb.wav", 0.8, 1.6}, {"energy.wav", 0.25, 0.6},
    {"tnt_bip.wav", 0.08, 0.25},   {"on_fire.wav", 0.7, 1.4},    {"flint.wav", 0.15, 0.45},
};
const ClipExpectation kLoop{"seisme.wav", 2.0, 4.0};

INSTANTIATE_TEST_SUITE_P(OneShots, SoundClip, ::testing::ValuesIn(kOneShots), clipTestName);
INSTANTIATE_TEST_SUITE_P(Loop, SoundClip, ::testing::Values(kLoop), clipTestName);
INSTANTIATE_TEST_SUITE_P(Resources, OneShotClip, ::testing::ValuesIn(kOneShots), clipTestName);

TEST(SeismeClip, LoopsWithoutAClickOrAGap) {
    Log log;
    auto clip = loadResource(kLoop.file, log);
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->samples();
    double stepSum = 0;
    for (std::size_t i = 1; i < s.size(); ++i) stepSum += std::abs(s[i] - s[i - 1]);
    const double typicalStep = stepSum / double(s.size() - 1);
    // When the clip repeats, the last sample is followed by the first. That jump may be at most
    // three times the average step between neighbouring samples, so the limit scales with how
    // lively the sound is.
    EXPECT_LE(std::abs(s.front() - s.back()), 3 * typicalStep);

    // Neither end fades out: a seamless join also keeps the level across it.
    const std::size_t edge = kAudioSampleRate / 20;
    // The edge is a twentieth of kAudioSampleRate, or 50 ms at that rate. Each end must keep over
    // half the level of the whole clip, and the clip must be longer than the edge for the
    // subtraction below to hold.
    const double level = rms(s, 0, s.size());
    EXPECT_GT(rms(s, 0, edge), 0.5 * level);
    EXPECT_GT(rms(s, s.size() - edge, s.size()), 0.5 * level);
}

}  // namespace
}  // namespace rubble
