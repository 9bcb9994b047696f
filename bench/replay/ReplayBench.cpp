// What recording the instant replay costs a frame: the stress scene (a 600-piece level on a shaking
// ground, 75 remote bombs laid and set off, 75 bouncing balls, fire spreading) played headless with one
// physics step a frame, the recorder switched on for one frame and off for the next, so that frames with
// and without recording are timed in the same run on the machine in the same state, once the ring is full.
// Then fifteen more seconds are recorded at every step and the ring's memory read.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "StressScene.h"
#include "Scripts/PlayScene/ElementScript.h"
#include "Scripts/PlayScene/Replay/ReplayRecorder.h"
#include "Scripts/PlayScene/Weapons/SeismicVibration.h"
#include "engine/core/Engine.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr float kFrame = 0.02f;  // one physics step a frame: each recording frame records once
constexpr int kFrames = 1000;    // 20 s of game time
constexpr int kFires = kStressFires;
constexpr int kDetonateFrame = 300;  // six seconds in

}  // namespace

int main() {
    auto folder = std::filesystem::temp_directory_path() / ("rubble-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::vector<double> recording, plain;
    double bufferMb = 0, fillMs = 0;
    std::size_t poses = 0;
    {
        Engine engine;
        if (!openStressScene(engine, folder, kFrame)) return 1;
        auto* recorder = engine.findObjectOfType<ReplayRecorder>();
        if (!recorder) {
            std::fprintf(stderr, "the play scene has no replay recorder\n");
            return 1;
        }
        // Fifteen seconds of the level standing fill the ring, as any game past its first fifteen seconds
        // has it: from then on a step overwrites the oldest frame and allocates nothing. Filling costs more
        // (fresh memory each step); that is timed apart.
        std::vector<double> filling;
        for (int f = 0; f < ReplayBuffer::kFrames; ++f) {
            auto t0 = Clock::now();
            recorder->recordNow();
            filling.push_back(elapsedMs(t0));
            engine.frame(kFrame);
        }
        fillMs = median(filling);
        if (auto* quake = engine.findObjectOfType<SeismicVibration>(); quake && quake->buttonDeclencher) {
            if (quake->IntensitySlider) quake->IntensitySlider->setValue(1);
            quake->buttonDeclencher->setIsOn(true);
        }
        Random& rnd = engine.random();
        auto pieces = engine.findGameObjectsWithTag("element");
        for (int i = 0; i < kFires; ++i)
            if (auto* e = pieces[std::size_t(rnd.range(0, int(pieces.size())))]->getComponent<ElementScript>())
                e->Ignite(true);
        StressLaunches launches(engine, kDetonateFrame);
        for (int f = 0; f < kFrames; ++f) {
            launches.frame(f);
            const bool record = f % 2 == 0;
            recorder->setEnabled(record);
            auto t0 = Clock::now();
            engine.frame(kFrame);
            (record ? recording : plain).push_back(elapsedMs(t0));
        }
        // The ring after fifteen seconds of the heaviest part recorded at every step.
        recorder->setEnabled(true);
        for (int f = 0; f < ReplayBuffer::kFrames; ++f) engine.frame(kFrame);
        bufferMb = double(recorder->bytes()) / (1024.0 * 1024.0);

        const auto& buffer = recorder->buffer();
        poses = buffer.empty() ? 0 : buffer.at(buffer.size() - 1).poses.size();
    }
    std::filesystem::remove_all(folder);
    const double recordMs = median(recording), baseMs = median(plain);
    std::printf("frames: %zu recorded, %zu not; %zu bodies in the last recorded step; bound %.1f MB; "
                "recording a step while the ring fills: %.3f ms\n",
                recording.size(), plain.size(), poses, double(ReplayBuffer::boundBytes()) / (1024.0 * 1024.0),
                fillMs);
    std::printf("record_ms=%.3f base_ms=%.3f ratio=%.3f buffer_mb=%.1f\n", recordMs, baseMs, recordMs / baseMs,
                bufferMb);
    return 0;
}
