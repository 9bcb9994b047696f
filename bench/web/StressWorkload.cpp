/*
 * Sets up a repeatable physics and fire load on an engine of its own and times it frame by frame.
 * start must return true before frame is called, because it creates the launches last, after the
 * scene has opened and its piece count has been checked.
 */
#include "bench/web/StressWorkload.h"

#include <cstdio>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/StressScene.h"
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Scripts/PlayScene/ElementScript.h"
#include "game/Scripts/PlayScene/Weapons/SeismicVibration.h"

namespace rubble::bench {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// At 60 frames a second, frame 360 is 6 s in.
constexpr int kDetonateFrame = 360;

}  // namespace

StressWorkload::StressWorkload() = default;
// Defined here because the header only forward-declares the types that the unique_ptr members
// delete.
StressWorkload::~StressWorkload() = default;

bool StressWorkload::start(const std::filesystem::path& folder) {
    engine_ = std::make_unique<Engine>();
    Engine& engine = *engine_;
    if (!openStressScene(engine, folder, kFrame)) return false;

    if (auto* quake = engine.findObjectOfType<SeismicVibration>(); quake && quake->buttonDeclencher) {
        if (quake->IntensitySlider) quake->IntensitySlider->setValue(1);
        quake->buttonDeclencher->setIsOn(true);
    }
    auto pieces = engine.findGameObjectsWithTag("element");
    if (pieces.size() != 600) {
        std::fprintf(stderr, "stress workload: the level has %zu pieces, not 600\n", pieces.size());
        return false;
    }
    // Draws may hit the same piece twice, so fewer than kStressFires pieces can be lit.
    for (int i = 0; i < kStressFires; ++i)
        if (auto* e = pieces[std::size_t(engine.random().range(0, int(pieces.size())))]
                          ->getComponent<ElementScript>())
            e->Ignite(true);
    launches_ = std::make_unique<StressLaunches>(engine, kDetonateFrame);
    return true;
}

double StressWorkload::frame(int index) {
    launches_->frame(index);
    // The clock starts after the launches, so their cost stays out of the figure.
    auto t0 = Clock::now();
    engine_->frame(kFrame);
    return elapsedMs(t0);
}

}  // namespace rubble::bench
