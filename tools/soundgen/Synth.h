#pragma once
// Small building blocks for synthesising sounds: a seeded noise source, oscillators, filters and envelopes.
#include <cstdint>
#include <vector>

namespace rubble::soundgen {

using Samples = std::vector<float>;

constexpr float kRate = 44100.0f;

inline int framesFor(float seconds) {
    return int(seconds * kRate + 0.5f);
}

// A fixed-seed generator (PCG32), so every run makes the same clips on every machine.
class Random {
  public:
    explicit Random(std::uint64_t seed);
    std::uint32_t next();
    float uniform();  // [0, 1)
    float bipolar();  // [-1, 1), white noise
  private:
    std::uint64_t state_;
};

// One-pole low-pass whose cutoff may change every sample.
class OnePoleLowPass {
  public:
    float process(float input, float cutoffHz);

  private:
    float state_ = 0;
};

// State-variable filter (trapezoidal form, stable under fast cutoff changes) with low, band and high outputs.
class StateVariableFilter {
  public:
    struct Output {
        float low, band, high;
    };
    Output process(float input, float cutoffHz, float resonance);

  private:
    float ic1_ = 0, ic2_ = 0;
};

// Band-limited sawtooth and square oscillators (polyBLEP), with a frequency that may change every sample.
class Oscillator {
  public:
    float saw(float frequencyHz);
    float square(float frequencyHz);
    float sine(float frequencyHz);

  private:
    float advance(float frequencyHz);  // returns the phase increment
    float phase_ = 0;
};

// Envelope pieces, t in seconds.
float expDecay(float t, float timeConstant);
float attackRelease(float t, float attack, float length, float release);  // linear ramps, flat middle
float smoothStep(float x);                                                // 0..1 eased, clamped
float lerp(float a, float b, float x);
float expSweep(float from, float to, float x);  // geometric glide for pitch and cutoff

// Scales so the highest peak is `peak`.
void normalize(Samples& s, float peak);
// Ramps the first and last few milliseconds so a one-shot clip starts and ends at rest.
void fadeEdges(Samples& s, float inSeconds, float outSeconds);

}  // namespace rubble::soundgen
