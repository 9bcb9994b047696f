// rubble: opens the first scene in a window, or runs headless for tests, scenarios and benchmarks.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/cli/OptionChecks.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsThreads.h"
#include "engine/services/HttpService.h"
#include "engine/services/PhotoCapture.h"
#include "engine/services/Services.h"
#include "game/Game.h"
#include "game/Scripts/Online/OnlineServer.h"
#include "game/Scripts/SceneLoader.h"
#include "game/ads/HouseAdverts.h"
#ifdef RUBBLE_WINDOW
#include "app/window/WindowApp.h"
#endif
#ifdef __EMSCRIPTEN__
#include "app/web/BrowserStorage.h"
#include "game/state/PlayState.h"
#endif

using namespace rubble;

namespace {

// A fixed step instead of the clock, so 60 headless frames are one second of game time however
// fast they run.
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Runs the game without a window and returns the exit status. A script takes precedence: its
// branch returns the runner's result before --frames is looked at.
int runHeadless(Engine& engine, const CommandLine& options) {
    // Nothing is drawn, so photo mode's requests are answered with a message and no file.
    PhotoCapture& photos = PhotoCapture::of(engine);
    photos.picturesFolder = options.picturesDir ? std::filesystem::path(*options.picturesDir) : ".";
    if (options.script) {
        ScenarioRunner runner(engine);
        runner.afterFrame = [&photos] { photos.fulfil(); };
        return runner.runFile(*options.script);
    }
    // Without --frames the count is -1 and the loop has no end of its own; --frames 0 runs no
    // frame at all.
    long frames = options.frames.value_or(-1);
    for (long i = 0; frames < 0 || i < frames; ++i) engine.frame(kHeadlessFrame);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error.empty() && !parsed.options.help && !parsed.options.version)
        parsed.error = checkOptionsAlone(parsed.options);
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
    if (options.uiScale) engine.setDpScale(*options.uiScale);
    if (options.seed) engine.random().seed(*options.seed);
    if (options.physicsThreads) physics_threads::setCount(*options.physicsThreads);
    installStandardSystems(engine);
    auto optionalPath = [](const std::optional<std::string>& s) {
        return s ? std::optional<std::filesystem::path>(*s) : std::nullopt;
    };
#ifdef __EMSCRIPTEN__
    attachBrowserStorage();  // before anything is saved
#endif
    Services::install(engine, optionalPath(options.prefsFile), optionalPath(options.dataDir));
    HttpSettings http;
    if (options.serverCa) http.caFile = *options.serverCa;
    HttpService::install(engine, http);
    if (options.server) OnlineServer::baseAddressOverride = *options.server;
    HouseAdverts::Mode ads = HouseAdverts::Mode::Fill;
    if (options.ads) parseAdsMode(*options.ads, ads);
    installHouseAdverts(engine, ads);
    registerGame(engine);
    if (std::string error = checkOptionsAgainstGame(options, engine.resources()); !error.empty()) {
        std::fprintf(stderr, "rubble: %s\n", error.c_str());
        return 2;
    }
    // A level on the command line opens it in the play scene, unless a scene is named as well; with
    // neither the game opens at its main menu.
    if (options.level) SceneLoader::levelToLoad = *options.level;
    std::string firstScene = options.scene ? *options.scene : options.level ? "PlayScene" : kDefaultScene;
#ifdef __EMSCRIPTEN__
    // The level that was being played when the page was last hidden (a reload, a dropped tab) comes back.
    std::optional<PlayState> saved;
    if (!options.scene && !options.level) saved = loadPlayState(engine);
    if (saved) {
        chooseSavedLevel(*saved);
        firstScene = "PlayScene";
    }
#endif
    if (!startGame(engine, firstScene)) return 2;
#ifdef __EMSCRIPTEN__
    if (saved) {
        engine.runPendingStarts();  // the play scene builds its level
        const int placed = restorePiecePoses(engine, *saved);
        engine.log().info("The level played last is back (" + std::to_string(placed) + " pieces)");
    }
#endif

    if (options.headless) return runHeadless(engine, options);
#ifdef RUBBLE_WINDOW
    return WindowApp(engine, options).run();
#else
    std::fprintf(stderr, "rubble: the window is not available in this build; use --headless\n");
    return 1;
#endif
}
