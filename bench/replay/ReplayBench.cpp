// What recording the instant replay costs a frame: the stress scene (a 600-piece level on a shaking
// ground, 75 remote bombs laid and set off, 75 bouncing balls, fire spreading) played headless with one
// physics step a frame, the recorder switched on for one frame and off for the next, so that frames with
// and without recording are timed in the same run on the machine in the same state. Twice: in a fresh
// scene whose ring is still filling (a level's first fifteen seconds, when every recorded step writes into
// memory not yet written), and in one whose ring is full (the level stood fifteen seconds first). Then
// fifteen more seconds are recorded at every step and the ring's memory read. The last line gives the
// worse of the two phases; the line before it gives both.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "bench/StressScene.h"
#include "engine/core/Engine.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/PlayScene/Replay/ReplayRecorder.h"
#include "game/Scripts/PlayScene/Weapons/SeismicVibration.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr float kFrame = 0.02f;  // one physics step a frame: each recording frame records once
constexpr int kFrames = 1000;    // 20 s of game time
constexpr int kFires = kStressFires;
constexpr int kDetonateFrame = 300;  // six seconds in

struct Phase {
    double recordMs = 0, baseMs = 0, bufferMb = 0;
    std::size_t frames = 0, poses = 0;
    double ratio() const { return recordMs / baseMs; }
};

// One run of the stress scene in a fresh engine; `fullRing` lets the level stand fifteen recorded seconds
// before the stress begins.
bool runPhase(const std::filesystem::path& folder, bool fullRing, Phase& out) {
    std::vector<double> recording, plain;
    Engine engine;
    if (!openStressScene(engine, folder, kFrame)) return false;
    auto* recorder = engine.findObjectOfType<ReplayRecorder>();
    if (!recorder) {
        std::fprintf(stderr, "the play scene has no replay recorder\n");
        return false;
    }
    if (fullRing)
        for (int f = 0; f < ReplayBuffer::kFrames; ++f) engine.frame(kFrame);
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
    out.recordMs = median(recording);
    out.baseMs = median(plain);
    out.frames = recording.size() + plain.size();
    if (!fullRing && recorder->buffer().size() >= ReplayBuffer::kFrames) {
        std::fprintf(stderr, "the ring filled up before the filling phase ended\n");
        return false;
    }
    // The ring after fifteen seconds of the heaviest part recorded at every step.
    recorder->setEnabled(true);
    for (int f = 0; f < ReplayBuffer::kFrames; ++f) engine.frame(kFrame);
    out.bufferMb = double(recorder->bytes()) / (1024.0 * 1024.0);
    const auto& buffer = recorder->buffer();
    out.poses = buffer.empty() ? 0 : buffer.at(buffer.size() - 1).poses.size();
    return true;
}

}  // namespace

int main() {
    auto folder = std::filesystem::temp_directory_path() / ("rubble-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Phase filling, full;
    const bool ok = runPhase(folder, false, filling) && runPhase(folder, true, full);
    std::filesystem::remove_all(folder);
    if (!ok) return 1;
    std::printf("frames: %zu a phase; %zu bodies in the last recorded step; bound %.1f MB\n", full.frames,
                full.poses, double(ReplayBuffer::boundBytes()) / (1024.0 * 1024.0));
    std::printf(
        "filling ring: record_ms=%.3f base_ms=%.3f ratio=%.3f; full ring: record_ms=%.3f base_ms=%.3f "
        "ratio=%.3f\n",
        filling.recordMs, filling.baseMs, filling.ratio(), full.recordMs, full.baseMs, full.ratio());
    const Phase& worse = filling.ratio() > full.ratio() ? filling : full;
    std::printf("record_ms=%.3f base_ms=%.3f ratio=%.3f buffer_mb=%.1f\n", worse.recordMs, worse.baseMs,
                worse.ratio(), std::max(filling.bufferMb, full.bufferMb));
    return 0;
}
