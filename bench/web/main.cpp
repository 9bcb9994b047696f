// The web benchmark's workload program: the stress scene played frame by frame. Natively (bench_web) it
// prints the native frame figures (and those of level 8 in the earthquake, bench/web/QuakeWorkload); built
// with emscripten (web_bench, on bench.html) it plays one frame per animation callback and hands the figures
// to the page (Module.benchFrameMs and benchP99Ms). bench/web/run puts both side by side.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/BenchUtil.h"
#include "bench/web/StressWorkload.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <unistd.h>

#include <string>

#include "bench/web/QuakeWorkload.h"
#endif

using namespace rubble::bench;

namespace {

struct Run {
    StressWorkload workload;
    std::vector<double> frames;
};

#ifdef __EMSCRIPTEN__
void browserFrame(void* data) {
    auto* run = static_cast<Run*>(data);
    run->frames.push_back(run->workload.frame(int(run->frames.size())));
    if (int(run->frames.size()) < StressWorkload::kFrames) return;
    emscripten_cancel_main_loop();
    // clang-format off
    EM_ASM(
        {
            Module.benchFrames = $2;
            Module.benchP99Ms = $1;
            Module.benchFrameMs = $0;  // set last: the page's reader waits for it
        },
        median(run->frames), percentile(run->frames, 0.99), int(run->frames.size()));
    // clang-format on
}
#endif

}  // namespace

int main() {
#ifdef __EMSCRIPTEN__
    static Run run;  // lives on after main returns, for the animation callbacks
    if (!run.workload.start("/tmp/rubble-bench")) return 1;
    emscripten_set_main_loop_arg(&browserFrame, &run, 0, 0);
    return 0;
#else
    auto folder = std::filesystem::temp_directory_path() / ("rubble-web-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    int status = 0;
    std::vector<double> frames;
    {
        Run run;  // one engine at a time: this one goes before the quake's
        if (run.workload.start(folder))
            for (int f = 0; f < StressWorkload::kFrames; ++f) run.frames.push_back(run.workload.frame(f));
        else
            status = 1;
        frames = run.frames;
    }
    const double quakeMs = status == 0 ? quakeFrameMs(folder / "quake", 240) : -1;
    if (quakeMs < 0) status = 1;
    if (status == 0)
        std::printf("native_frame_ms=%.3f native_p99_ms=%.3f frames=%zu native_quake_ms=%.3f\n",
                    median(frames), percentile(frames, 0.99), frames.size(), quakeMs);
    std::filesystem::remove_all(folder);
    return status;
#endif
}
