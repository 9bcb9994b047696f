#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rubble {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Zero crossings of the sinc on each side: enough for a clean band edge, cheap enough to run at load.
constexpr int kHalfTaps = 16;

double sinc(double x) {
    return x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
}

// Blackman window over [-1, 1].
double window(double t) {
    return 0.42 + 0.5 * std::cos(kPi * t) + 0.08 * std::cos(2 * kPi * t);
}

}  // namespace

std::vector<float> resample(const std::vector<float>& samples, int fromRate, int toRate) {
    if (fromRate == toRate || samples.empty() || fromRate <= 0 || toRate <= 0) return samples;
    const double step = double(fromRate) / toRate;  // input samples per output sample
    // Below 1 when downsampling: the filter narrows to the output's band.
    const double cutoff = std::min(1.0, double(toRate) / fromRate);
    const double reach = kHalfTaps / cutoff;  // input samples on each side that the filter spans
    const auto outCount = std::size_t(std::llround(double(samples.size()) * toRate / fromRate));
    const auto last = std::int64_t(samples.size()) - 1;
    std::vector<float> out(outCount);
    for (std::size_t i = 0; i < outCount; ++i) {
        const double centre = double(i) * step;
        const auto first = std::int64_t(std::ceil(centre - reach));
        const auto end = std::int64_t(std::floor(centre + reach));
        double sum = 0;
        for (std::int64_t k = first; k <= end; ++k) {
            const double d = double(k) - centre;
            // Past its ends the clip holds its first and last sample: a one-shot rests at zero there, and a
            // loop's join stays as smooth as it was.
            const float value = samples[std::size_t(std::clamp<std::int64_t>(k, 0, last))];
            sum += double(value) * cutoff * sinc(d * cutoff) * window(d / reach);
        }
        out[i] = float(sum);
    }
    return out;
}

}  // namespace rubble
