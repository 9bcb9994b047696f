#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace rubble {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Zero crossings of the sinc on each side: enough for a clean band edge, cheap enough to run at load.
constexpr int kHalfTaps = 16;
constexpr std::int64_t kMostKeptPhases = 4096;

double sinc(double x) {
    return x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
}

// Blackman window over [-1, 1].
double window(double t) {
    return 0.42 + 0.5 * std::cos(kPi * t) + 0.08 * std::cos(2 * kPi * t);
}

// The filter's weights for one phase (one fraction of an input sample at which an output sample falls):
// taps from `first` input samples past the whole part of the output's position.
struct Phase {
    std::int64_t first = 0;
    std::vector<double> weights;
};

Phase phaseAt(double fraction, double cutoff, double reach) {
    Phase phase;
    phase.first = std::int64_t(std::ceil(fraction - reach));
    const auto end = std::int64_t(std::floor(fraction + reach));
    for (std::int64_t j = phase.first; j <= end; ++j) {
        const double d = double(j) - fraction;
        phase.weights.push_back(cutoff * sinc(d * cutoff) * window(d / reach));
    }
    return phase;
}

}  // namespace

std::vector<float> resample(const std::vector<float>& samples, int fromRate, int toRate) {
    if (fromRate == toRate || samples.empty() || fromRate <= 0 || toRate <= 0) return samples;
    // Output sample i falls at input position i * from / to: with g their common divisor, at whole part
    // i * q / p and fraction (i * q mod p) / p, so only p phases occur; their weights are worked out once
    // (evaluating the window and the sinc per tap and sample made loading the clips take a fifth of a
    // second).
    const std::int64_t g = std::gcd(fromRate, toRate), p = toRate / g, q = fromRate / g;
    // Below 1 when downsampling: the filter narrows to the output's band.
    const double cutoff = std::min(1.0, double(toRate) / fromRate);
    const double reach = kHalfTaps / cutoff;  // input samples on each side that the filter spans
    // Rates with hardly a common divisor have too many phases to keep: those work each sample's out.
    const bool keepPhases = p <= kMostKeptPhases;
    std::vector<Phase> phases;
    if (keepPhases)
        for (std::int64_t k = 0; k < p; ++k) phases.push_back(phaseAt(double(k) / double(p), cutoff, reach));
    Phase own;

    const auto outCount = std::size_t(std::llround(double(samples.size()) * toRate / fromRate));
    const auto last = std::int64_t(samples.size()) - 1;
    std::vector<float> out(outCount);
    for (std::size_t i = 0; i < outCount; ++i) {
        const std::int64_t position = std::int64_t(i) * q;
        if (!keepPhases) own = phaseAt(double(position % p) / double(p), cutoff, reach);
        const Phase& phase = keepPhases ? phases[std::size_t(position % p)] : own;
        const std::int64_t first = position / p + phase.first;
        double sum = 0;
        for (std::size_t j = 0; j < phase.weights.size(); ++j) {
            // Past its ends the clip holds its first and last sample: a one-shot rests at zero there, and a
            // loop's join stays as smooth as it was.
            const std::int64_t k = std::clamp<std::int64_t>(first + std::int64_t(j), 0, last);
            sum += double(samples[std::size_t(k)]) * phase.weights[j];
        }
        out[i] = float(sum);
    }
    return out;
}

}  // namespace rubble
