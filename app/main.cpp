// rubble: opens the first scene in a window, or runs headless for tests, scenarios and benchmarks.
#include <cstdio>
#include <string>
#include <vector>

#include "Game.h"
#include "app/cli/CommandLine.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#ifdef RUBBLE_WINDOW
#include "app/window/WindowApp.h"
#endif

using namespace rubble;

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int runHeadless(Engine& engine, const CommandLine& options) {
    long frames = options.frames.value_or(-1);
    for (long i = 0; frames < 0 || i < frames; ++i) engine.frame(kHeadlessFrame);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "rubble: %s\n%s", parsed.error.c_str(), usageText());
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::printf("%s", usageText());
        return 0;
    }
    if (options.version) {
        std::printf("rubble %s\n", RUBBLE_VERSION);
        return 0;
    }

    Engine engine;
    engine.log().setEcho(true);
    engine.setScreenSize(options.width, options.height);
    if (options.seed) engine.random().seed(*options.seed);
    installStandardSystems(engine);
    registerGame(engine);
    if (!engine.scenes().loadSceneImmediately(kFirstScene)) return 1;
    if (options.scene) engine.scenes().loadScene(*options.scene);

    if (options.headless) {
        if (options.screenshot)
            engine.log().warning("--screenshot needs the window; ignored with --headless");
        return runHeadless(engine, options);
    }
#ifdef RUBBLE_WINDOW
    return WindowApp(engine, options).run();
#else
    std::fprintf(stderr, "rubble: the window is not available in this build; use --headless\n");
    return 1;
#endif
}
