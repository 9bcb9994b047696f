#pragma once
// Sound clips: mono float samples at the engine's one sample rate, and their 16-bit PCM WAV files.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace rubble {

// Every clip and the mixer run at this rate, so voices never need resampling while they play: a file
// stored at another rate is resampled once, when it is loaded.
constexpr int kAudioSampleRate = 44100;

// A named, immutable mono sound; samples are in [-1, 1].
class AudioClip {
  public:
    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return kAudioSampleRate; }
    std::size_t frameCount() const { return samples_.size(); }
    double duration() const { return double(samples_.size()) / kAudioSampleRate; }

  private:
    std::string name_;
    std::vector<float> samples_;
};

// Rates a sound file may be stored at.
constexpr int kMinWavSampleRate = 8000;
constexpr int kMaxWavSampleRate = 192000;

// The mono samples of a WAV file as stored, at the file's own rate.
struct WavSamples {
    std::vector<float> samples;
    int sampleRate = 0;
};

// Reads a RIFF/WAVE file of 16-bit PCM, mono or stereo (mixed down to mono), at any rate between
// kMinWavSampleRate and kMaxWavSampleRate. On failure sets `error` (what is wrong, without the path).
std::optional<WavSamples> readWavSamples(const std::filesystem::path& path, std::string& error);

// Reads a WAV file as readWavSamples does and resamples it to kAudioSampleRate. The clip is named after the
// file's stem. A missing, truncated or malformed file logs one error line and gives null.
std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& path, Log& log);

// Writes mono samples as a 16-bit PCM WAV file at `sampleRate` (samples clamped to [-1, 1]). False when the
// file cannot be written.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);
// Writes the clip at its rate.
bool writeWav(const std::filesystem::path& path, const AudioClip& clip);

}  // namespace rubble
