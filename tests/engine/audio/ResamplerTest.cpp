// The resampler that brings sound files stored at other rates to the mixer's rate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Resampler.h"

namespace rubble {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<float> tone(double hz, int rate, int count) {
    std::vector<float> s(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) s[std::size_t(i)] = float(0.8 * std::sin(2 * kPi * hz * i / rate));
    return s;
}

// The largest magnitude away from the ends, where the filter runs out of input.
float innerPeak(const std::vector<float>& s) {
    float peak = 0;
    for (std::size_t i = s.size() / 8; i < s.size() * 7 / 8; ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(Resampler, AToneBelowBothBandsComesOutAtTheNewRateUnchanged) {
    struct Case {
        int from, to;
    };
    // 44099 to 44100 shares no divisor: its phases are worked out sample by sample instead of kept.
    for (const Case c : {Case{22050, 44100}, Case{16000, 44100}, Case{48000, 44100}, Case{44100, 22050},
                         Case{44099, 44100}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const std::vector<float> in = tone(1000, c.from, c.from / 5);
        const std::vector<float> out = resample(in, c.from, c.to);
        ASSERT_EQ(out.size(), std::size_t(std::lround(double(in.size()) * c.to / c.from)));
        const std::vector<float> ideal = tone(1000, c.to, int(out.size()));
        for (std::size_t i = out.size() / 8; i < out.size() * 7 / 8; ++i)
            ASSERT_NEAR(out[i], ideal[i], 3e-3f) << "sample " << i;
    }
}

TEST(Resampler, DownsamplingRemovesWhatTheNewRateCannotHold) {
    // 15 kHz fits at 44.1 kHz but lies above half of 22.05 kHz: kept, it would fold back as a 7 kHz alias.
    const std::vector<float> out = resample(tone(15000, 44100, 8820), 44100, 22050);
    EXPECT_LT(innerPeak(out), 0.01f);
}

TEST(Resampler, EqualRatesAndEmptyInputGiveTheInputBack) {
    const std::vector<float> in = {0.1f, -0.2f, 0.3f};
    EXPECT_EQ(resample(in, 44100, 44100), in);
    EXPECT_TRUE(resample({}, 22050, 44100).empty());
}

}  // namespace
}  // namespace rubble
