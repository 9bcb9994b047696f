/*
 * Supplies the signal parts that the recipes combine sample by sample, and the finishing steps for
 * a whole buffer. The generator, filters and oscillators carry state from one call to the next, so
 * each signal needs its own object and one call per sample at kRate. The envelope functions depend
 * on their arguments alone.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace rubble::soundgen {
namespace {
constexpr float kTwoPi = 6.28318530718f;

// Removes the step discontinuity of a naive waveform around phase 0 (dt = phase increment).
float polyBlep(float t, float dt) {
    // Just after the wrap the result climbs from -1 to 0; at phase 0 saw() turns its naive -1 into
    // 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    // Just before the wrap it climbs from 0 to 1, pulling the saw's top down to meet that 0.
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace

Random::Random(std::uint64_t seed) : state_(seed * 6364136223846793005ull + 1442695040888963407ull) {}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorShifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    const auto rotation = std::uint32_t(old >> 59u);
    // The mask turns a shift by 32, undefined for 32 bits, into 0 when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::uniform() {
    // A float holds 24 bits exactly, so the largest result stays below 1 instead of rounding up to
    // it.
    return float(next() >> 8) / 16777216.0f;
}
float Random::bipolar() {
    return 2.0f * uniform() - 1.0f;
}

float OnePoleLowPass::process(float input, float cutoffHz) {
    // The share of the remaining gap closed per sample, about 0.025 at 180 Hz.
    const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
    state_ += a * (input - state_);
    return state_;
}

StateVariableFilter::Output StateVariableFilter::process(float input, float cutoffHz, float resonance) {
    // The cap, 19845 Hz, keeps the tangent away from its pole at half the rate.
    const float g = std::tan(3.14159265f * std::min(cutoffHz, 0.45f * kRate) / kRate);
    // Damping falls from 2 to 0.04 as resonance rises, never reaching 0.
    const float k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.98f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = input - ic2_;
    const float v1 = a1 * ic1_ + a2 * v3;
    const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, input - k * v1 - v2};
}

float Oscillator::advance(float frequencyHz) {
    // With a step of at most 0.5, one subtraction is enough to bring the phase back below 1.
    const float dt = std::clamp(frequencyHz / kRate, 0.0f, 0.5f);
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return dt;
}

float Oscillator::saw(float frequencyHz) {
    const float dt = advance(frequencyHz);
    return 2.0f * phase_ - 1.0f - polyBlep(phase_, dt);
}

float Oscillator::square(float frequencyHz) {
    const float dt = advance(frequencyHz);
    float value = phase_ < 0.5f ? 1.0f : -1.0f;
    value += polyBlep(phase_, dt);
    // The falling edge sits half a cycle later, hence the shifted phase and the opposite sign.
    value -= polyBlep(std::fmod(phase_ + 0.5f, 1.0f), dt);
    return value;
}

float Oscillator::sine(float frequencyHz) {
    advance(frequencyHz);
    return std::sin(kTwoPi * phase_);
}

float expDecay(float t, float timeConstant) {
    return std::exp(-t / timeConstant);
}

float attackRelease(float t, float attack, float length, float release) {
    if (t < 0 || t > length) return 0;
    // A zero attack or release never reaches its division.
    if (t < attack) return t / attack;
    if (t > length - release) return (length - t) / release;
    return 1;
}

float smoothStep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

float lerp(float a, float b, float x) {
    return a + (b - a) * x;
}

float expSweep(float from, float to, float x) {
    // Equal steps of x give equal ratios: halfway from 4000 to 140 is about 748, not 2070.
    return from * std::pow(to / from, std::clamp(x, 0.0f, 1.0f));
}

void normalize(Samples& s, float peak) {
    float highest = 0;
    for (float v : s) highest = std::max(highest, std::abs(v));
    // Silence stays as it is, avoiding a division by zero.
    if (highest <= 0) return;
    for (float& v : s) v *= peak / highest;
}

void fadeEdges(Samples& s, float inSeconds, float outSeconds) {
    const std::size_t in = std::min(s.size(), std::size_t(framesFor(inSeconds)));
    const std::size_t out = std::min(s.size(), std::size_t(framesFor(outSeconds)));
    for (std::size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(out);
}

}  // namespace rubble::soundgen
