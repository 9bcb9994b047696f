#pragma once
// The audio harness of the tests: the mixer's output rendered into a buffer as a sound card would pull it,
// and the figures a listener's ear cares about (peak, full-scale samples, the largest step from one sample
// to the next, loudness).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace rubble::testing_support {

struct MixFigures {
    float peak = 0;
    std::size_t fullScale = 0;  // samples at or beyond full scale (16-bit: 32767)
    float largestStep = 0;      // as a share of full scale
    std::size_t stepAt = 0;     // the sample it ends on
    double loudness = -120;     // the loudest 400 ms, LUFS
};

inline MixFigures measureMix(const std::vector<float>& mono) {
    MixFigures f;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const float a = std::abs(mono[i]);
        f.peak = std::max(f.peak, a);
        if (a >= 32767.0f / 32768.0f) ++f.fullScale;
        if (i > 0 && std::abs(mono[i] - mono[i - 1]) > f.largestStep) {
            f.largestStep = std::abs(mono[i] - mono[i - 1]);
            f.stepAt = i;
        }
    }
    f.loudness = maxMomentaryLoudness(mono, kAudioSampleRate);
    return f;
}

// Pulls `frames` from the mixer in blocks of a sound card's size and appends the left channel (the mix is
// the same on both).
inline void renderInto(Mixer& mixer, std::size_t frames, std::vector<float>& mono) {
    constexpr std::size_t kBlock = 512;
    std::vector<float> stereo(2 * kBlock);
    while (frames > 0) {
        const std::size_t n = std::min(frames, kBlock);
        mixer.mix(stereo.data(), int(n));
        for (std::size_t i = 0; i < n; ++i) mono.push_back(stereo[2 * i]);
        frames -= n;
    }
}

// Stands in for the sound card of a running game: after each frame it renders that frame's share of audio,
// so sounds raised during a frame are heard from the next block on, as with a real device.
class MixRecorder {
  public:
    explicit MixRecorder(Engine& engine) : engine_(engine) {
        AudioSystem::of(engine).setDeviceAttached(true);
    }
    ~MixRecorder() { AudioSystem::of(engine_).setDeviceAttached(false); }

    void frame(float seconds) {
        engine_.frame(seconds);
        pending_ += double(seconds) * kAudioSampleRate;
        const auto whole = std::size_t(pending_);
        pending_ -= double(whole);
        renderInto(AudioSystem::of(engine_).mixer(), whole, samples_);
    }
    void run(double seconds, float frameSeconds = 1.0f / 60) {
        for (int i = 0; i < int(seconds / frameSeconds + 0.5); ++i) frame(frameSeconds);
    }

    const std::vector<float>& samples() const { return samples_; }
    double seconds() const { return double(samples_.size()) / kAudioSampleRate; }
    // The samples from `from` seconds on (to the end, or for `length` seconds).
    std::vector<float> span(double from, double length = 1e9) const {
        const auto begin = std::min(samples_.size(), std::size_t(from * kAudioSampleRate));
        const auto end =
            std::min(samples_.size(), begin + std::size_t(std::min(length, 1e6) * kAudioSampleRate));
        return {samples_.begin() + std::ptrdiff_t(begin), samples_.begin() + std::ptrdiff_t(end)};
    }
    MixFigures figures() const { return measureMix(samples_); }

  private:
    Engine& engine_;
    double pending_ = 0;
    std::vector<float> samples_;
};

// The largest absolute sample, as a cheap "is anything heard" test.
inline float peakOf(const std::vector<float>& mono) {
    float peak = 0;
    for (float v : mono) peak = std::max(peak, std::abs(v));
    return peak;
}

}  // namespace rubble::testing_support
