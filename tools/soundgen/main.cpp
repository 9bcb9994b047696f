// soundgen: synthesises the game's sound clips. `soundgen [FOLDER]` writes them (by default into the
// repository's resources/sounds); `soundgen --check FOLDER` tells whether the files there are what it makes;
// `soundgen --measure FILE...` prints a listener's figures of any WAV file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/Resampler.h"
#include "tools/soundgen/Recipes.h"

namespace {

namespace fs = std::filesystem;
using rubble::soundgen::Recipe;
using rubble::soundgen::recipes;

// No clip peaks above -1 dBFS, so that the mixer's limiter has room.
constexpr float kHighestPeak = 0.89f;

float peakOf(const rubble::soundgen::Samples& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

double loudnessOf(const Recipe& recipe, const rubble::soundgen::Samples& s, int rate) {
    return recipe.level == rubble::soundgen::Level::Loudest ? rubble::maxMomentaryLoudness(s, rate)
                                                            : rubble::averageLoudness(s, rate);
}

// The clip at its loudness target (or lower, where its peak would pass kHighestPeak), at the stored rate.
rubble::soundgen::Samples storedForm(const Recipe& recipe) {
    rubble::soundgen::Samples s = recipe.make();
    const int rate = int(rubble::soundgen::kRate);
    float gain = float(std::pow(10.0, (recipe.loudness - loudnessOf(recipe, s, rate)) / 20));
    const float peak = peakOf(s);
    if (peak * gain > kHighestPeak) gain = kHighestPeak / peak;
    for (float& v : s) v *= gain;
    return rubble::resample(s, rate, recipe.storedRate);
}

// What a listener would measure: the largest step from one sample to the next (at the mixer's rate) and the
// share of the energy below 150 Hz, which a phone's speaker hardly plays.
struct ClipFigures {
    float step = 0;
    double lowShare = 0;
};

ClipFigures figuresOf(const rubble::soundgen::Samples& stored, int storedRate) {
    const auto s = rubble::resample(stored, storedRate, rubble::kAudioSampleRate);
    ClipFigures f;
    rubble::soundgen::StateVariableFilter split;
    double all = 0, low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i > 0) f.step = std::max(f.step, std::abs(s[i] - s[i - 1]));
        const float below = split.process(s[i], 150, 0).low;
        all += double(s[i]) * s[i];
        low += double(below) * below;
    }
    f.lowShare = all > 0 ? low / all : 0;
    return f;
}

int writeAll(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    for (const Recipe& recipe : recipes()) {
        const fs::path path = folder / recipe.file;
        const rubble::soundgen::Samples samples = storedForm(recipe);
        if (!rubble::writeWav(path, samples, recipe.storedRate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
        const ClipFigures figures = figuresOf(samples, recipe.storedRate);
        std::printf("%-20s %.3f s  peak %.2f  step %.3f  %6.1f LUFS (%s)  below 150 Hz %3.0f %%\n",
                    recipe.file, double(samples.size()) / recipe.storedRate, double(peakOf(samples)),
                    double(figures.step), loudnessOf(recipe, samples, recipe.storedRate),
                    recipe.level == rubble::soundgen::Level::Loudest ? "loudest 400 ms" : "whole loop",
                    100 * figures.lowShare);
    }
    return 0;
}

// Compares within one 16-bit step, so a last-bit difference in the maths library does not count.
int checkAll(const fs::path& folder) {
    int differences = 0;
    for (const Recipe& recipe : recipes()) {
        std::string error;
        auto stored = rubble::readWavSamples(folder / recipe.file, error);
        if (!stored) std::fprintf(stderr, "soundgen: cannot read %s: %s\n", recipe.file, error.c_str());
        const rubble::soundgen::Samples made = storedForm(recipe);
        bool same =
            stored && stored->sampleRate == recipe.storedRate && stored->samples.size() == made.size();
        for (std::size_t i = 0; same && i < made.size(); ++i)
            same = std::abs(stored->samples[i] - std::clamp(made[i], -1.0f, 1.0f)) <= 1.5f / 32767;
        if (!same) {
            std::fprintf(stderr, "soundgen: %s differs from what the generator makes\n", recipe.file);
            ++differences;
        }
    }
    return differences == 0 ? 0 : 1;
}

// Prints what a listener would measure of any 16-bit WAV file (a clip, or the game's output recorded
// through SDL's disk driver): peak, samples at full scale, the largest step, loudness and low share.
int measure(int count, char** files) {
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        std::string error;
        auto wav = rubble::readWavSamples(files[i], error);
        if (!wav) {
            std::fprintf(stderr, "soundgen: cannot read %s: %s\n", files[i], error.c_str());
            ++failures;
            continue;
        }
        const auto s = rubble::resample(wav->samples, wav->sampleRate, rubble::kAudioSampleRate);
        int fullScale = 0;
        float step = 0;
        double sum = 0, low = 0;
        rubble::soundgen::StateVariableFilter split;
        for (std::size_t k = 0; k < s.size(); ++k) {
            fullScale += std::abs(s[k]) >= 32767.0f / 32768.0f;
            if (k > 0) step = std::max(step, std::abs(s[k] - s[k - 1]));
            const float below = split.process(s[k], 150, 0).low;
            sum += double(s[k]) * s[k];
            low += double(below) * below;
        }
        const double rms = s.empty() ? 0 : std::sqrt(sum / double(s.size()));
        std::printf(
            "%s: %.2f s  peak %.3f  full-scale samples %d  step %.3f  RMS %.1f dBFS  loudest 400 ms "
            "%.1f LUFS  whole %.1f LUFS  below 150 Hz %.0f %%\n",
            files[i], double(s.size()) / rubble::kAudioSampleRate, double(peakOf(s)), fullScale, double(step),
            rms > 0 ? 20 * std::log10(rms) : -120.0,
            rubble::maxMomentaryLoudness(s, rubble::kAudioSampleRate),
            rubble::averageLoudness(s, rubble::kAudioSampleRate), sum > 0 ? 100 * low / sum : 0.0);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--measure") return measure(argc - 2, argv + 2);
    if (first == "--help" || argc > 3 || (first == "--check" && argc != 3)) {
        std::printf(
            "usage: soundgen [FOLDER]\n       soundgen --check FOLDER\n       soundgen --measure FILE...\n");
        return first == "--help" ? 0 : 2;
    }
    if (first == "--check") return checkAll(argv[2]);
    return writeAll(argc > 1 ? fs::path(first) : fs::path(RUBBLE_RESOURCE_DIR) / "sounds");
}
