/*
 * Turns samples into a loudness figure in three steps: two filters in series weight them, the
 * filtered values are squared, and a mean of the squares is converted to decibels. Both public
 * functions share that path and differ only in which mean they take.
 */
#include "engine/audio/Loudness.h"

#include <algorithm>
#include <cmath>

namespace rubble {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Serves both as the floor of lufs() and as the answer for input that cannot be measured.
constexpr double kSilence = -120;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    // z1 and z2 carry the filter's memory from sample to sample, so samples must arrive in order
    // and each signal needs its own Biquad.
    double process(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Dividing by a0 makes it 1, which is why process() has no such term; z1 and z2 start at 0.
Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// The two stages of the K-weighting, designed for the given rate from the standard's analogue response.
Biquad highShelf(int rate) {
    const double gainDb = 3.99984385397, q = 0.7071752369554193, fc = 1681.9744509555319;
    const double a = std::pow(10.0, gainDb / 40), w0 = 2 * kPi * fc / rate, alpha = std::sin(w0) / (2 * q);
    const double c = std::cos(w0), s = 2 * std::sqrt(a) * alpha;
    return normalised(a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - s), (a + 1) - (a - 1) * c + s, 2 * ((a - 1) - (a + 1) * c),
                      (a + 1) - (a - 1) * c - s);
}

Biquad lowCut(int rate) {
    const double q = 0.5003270373253953, fc = 38.13547087613982;
    // The corner is taken relative to the rate, so it stays at the same frequency in hertz. The
    // numerator terms add up to 0, so a constant offset is filtered out.
    const double w0 = 2 * kPi * fc / rate, alpha = std::sin(w0) / (2 * q), c = std::cos(w0);
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

std::vector<double> weightedSquares(const std::vector<float>& samples, int rate) {
    Biquad shelf = highShelf(rate), cut = lowCut(rate);
    std::vector<double> squares(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double y = cut.process(shelf.process(samples[i]));
        squares[i] = y * y;
    }
    return squares;
}

// The test keeps log10 away from 0. A mean square of 0.01 gives -0.691 - 20 = -20.691.
double lufs(double meanSquare) {
    return meanSquare > 0 ? std::max(kSilence, -0.691 + 10 * std::log10(meanSquare)) : kSilence;
}

}  // namespace

double maxMomentaryLoudness(const std::vector<float>& samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return kSilence;
    const std::vector<double> squares = weightedSquares(samples, sampleRate);
    const std::size_t window = std::size_t(0.4 * sampleRate), hop = std::size_t(0.1 * sampleRate);
    double loudest = 0;
    // The first window always runs, even on a short clip; later ones must fit whole. At 44100 Hz
    // the window is 17640 samples and the hop 4410.
    for (std::size_t start = 0; start == 0 || start + window <= squares.size(); start += hop) {
        const std::size_t end = std::min(squares.size(), start + window);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) sum += squares[i];
        // Dividing by the full window is what pads a short clip with silence.
        loudest = std::max(loudest, sum / double(window));
    }
    return lufs(loudest);
}

double averageLoudness(const std::vector<float>& samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return kSilence;
    const std::vector<double> squares = weightedSquares(samples, sampleRate);
    double sum = 0;
    for (double s : squares) sum += s;
    return lufs(sum / double(squares.size()));
}

}  // namespace rubble
