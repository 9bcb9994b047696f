// soundgen: synthesises the game's sound clips. `soundgen [FOLDER]` writes them (by default into the
// repository's resources/sounds); `soundgen --check FOLDER` tells whether the files there are what it makes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Resampler.h"
#include "tools/soundgen/Recipes.h"

namespace {

namespace fs = std::filesystem;
using rubble::soundgen::Recipe;
using rubble::soundgen::recipes;

// The clips are synthesised at the synthesiser's rate and stored at half of it: what lies above 11 kHz is
// little more than hiss on a phone's speaker, and the files (part of the browser download) halve. The game
// resamples them to its mixer's rate when it loads them.
constexpr int kStoredRate = 22050;

rubble::soundgen::Samples storedForm(const Recipe& recipe) {
    return rubble::resample(recipe.make(), int(rubble::soundgen::kRate), kStoredRate);
}

float peakOf(const rubble::soundgen::Samples& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

int writeAll(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    for (const Recipe& recipe : recipes()) {
        const fs::path path = folder / recipe.file;
        const rubble::soundgen::Samples samples = storedForm(recipe);
        if (!rubble::writeWav(path, samples, kStoredRate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-16s %.3f s  peak %.2f\n", recipe.file, double(samples.size()) / kStoredRate,
                    peakOf(samples));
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
        bool same = stored && stored->sampleRate == kStoredRate && stored->samples.size() == made.size();
        for (std::size_t i = 0; same && i < made.size(); ++i)
            same = std::abs(stored->samples[i] - std::clamp(made[i], -1.0f, 1.0f)) <= 1.5f / 32767;
        if (!same) {
            std::fprintf(stderr, "soundgen: %s differs from what the generator makes\n", recipe.file);
            ++differences;
        }
    }
    return differences == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || argc > 3 || (first == "--check" && argc != 3)) {
        std::printf("usage: soundgen [FOLDER]\n       soundgen --check FOLDER\n");
        return first == "--help" ? 0 : 2;
    }
    if (first == "--check") return checkAll(argv[2]);
    return writeAll(argc > 1 ? fs::path(first) : fs::path(RUBBLE_RESOURCE_DIR) / "sounds");
}
