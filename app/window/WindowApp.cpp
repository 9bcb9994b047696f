#include "app/window/WindowApp.h"

#include <imgui.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/render/ParticlePass.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/window/Screenshot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/PhotoCapture.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/web/BrowserProbe.h"
#include "app/web/PhoneKeyboard.h"
#include "app/web/PhotoDownload.h"
#include "app/web/PlayStateKeeper.h"
#include "app/web/ScreenMetrics.h"
#endif

namespace rubble {

namespace {

// In the browser the display paces the animation callback that runs each frame: the loop neither waits nor
// sets a swap interval (which would move it onto timers).
#ifdef __EMSCRIPTEN__
constexpr bool kPacedByBrowser = true;
#else
constexpr bool kPacedByBrowser = false;
#endif

}  // namespace

WindowApp::WindowApp(Engine& engine, const CommandLine& options)
    : engine_(engine), options_(options), engineInput_(Input::of(engine)) {}

double WindowApp::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void WindowApp::updateScreen() {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    engine_.setScreenSize(w, h);
    engine_.setDpScale(options_.uiScale ? *options_.uiScale : window_.pixelsPerDp());
}

ScreenMapping WindowApp::screenMapping() const {
    ScreenMapping s;
    window_.windowSize(s.windowWidth, s.windowHeight);
    window_.drawableSize(s.drawableWidth, s.drawableHeight);
    return s;
}

bool WindowApp::start() {
    Log& log = engine_.log();
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
#ifdef __EMSCRIPTEN__
    wo.api = GlApi::Es30;  // WebGL2
    BrowserProbe::attach(engine_);
    PhoneKeyboard::attach(engine_);
    PlayStateKeeper::attach(engine_);
#endif
    std::string error;
#ifdef __EMSCRIPTEN__
    const bool chosen = true;  // the page's canvas is the one display
#else
    // Unless a video driver is chosen on purpose, only drivers that show something are tried: SDL would
    // otherwise fall back to drawing offscreen, and a player would see nothing at all.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool chosen = asked && *asked;
    // Wayland only where a compositor can be: without a runtime folder its library prints an error of its own
    // before the game can say that no display was found.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool maybeWayland = (runtime && *runtime) || (wayland && *wayland == '/');
    if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, maybeWayland ? "x11,wayland,kmsdrm" : "x11,kmsdrm");
#endif
    if (!window_.open(wo, error) || onlyAnInvisibleDisplay()) {
        if (chosen) {
            log.error(error.empty() ? "the chosen video driver shows nothing" : error);
        } else {
            log.error("no display was found (" + error +
                      "): run the game on a desktop, under Xvfb (xvfb-run -a ./scripts/play), or without a "
                      "window (--headless)");
            startFailure_ = 2;
        }
        return false;
    }
    const bool es = window_.api() == GlApi::Es30;
    if (!renderer_.init(es ? GlslDialect::Es300 : GlslDialect::Desktop330, error)) {
        log.error("cannot build the renderer's shaders: " + error);
        return false;
    }
    if (!imgui_.init(window_.sdlWindow(), window_.glContext(), es ? "#version 300 es" : "#version 330 core",
                     log))
        return false;
    installPhotoWriter();
#ifdef __EMSCRIPTEN__
    // The page's pixel ratio and safe area, which the interface's sizes in dp follow (app/web/ScreenMetrics).
    const ScreenMetrics screen = pageScreenMetrics();
    char line[160];
    std::snprintf(line, sizeof line, "screen: pixel ratio %.3g, safe area insets %.0f %.0f %.0f %.0f px",
                  double(screen.pixelRatio), double(screen.insetLeft), double(screen.insetTop),
                  double(screen.insetRight), double(screen.insetBottom));
    log.info(line);
#endif
    sprites_ = std::make_unique<SpriteCache>(std::filesystem::path(RUBBLE_RESOURCE_DIR) / "sprites", log);
    painter_ = std::make_unique<UiPainter>(*sprites_, imgui_.font());
    // The mixer locks itself, so the device's thread may pull samples while game code plays sounds.
    Mixer& mixer = AudioSystem::of(engine_).mixer();
    if (audio_.open([&mixer](float* out, int frames) { mixer.mix(out, frames); }, error))
        AudioSystem::of(engine_).setDeviceAttached(true);
    else
        log.warning(error + "; the game runs without sound");
    return true;
}

void WindowApp::setBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    audio_.setPaused(background);
    AudioSystem::of(engine_).mixer().setPaused(background);
    // Fingers held when the window went away would otherwise stay down (a joystick stuck pushed).
    if (background) input_.releaseAll(inputSink_);
}

void WindowApp::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN)
                setBackground(true);
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                     event.window.event == SDL_WINDOWEVENT_SHOWN ||
                     event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                setBackground(false);
            return;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
                screenshotRequested_ = true;
                return;
            }
            if (event.key.keysym.sym == SDLK_F3 && !event.key.repeat) {
                overlay_.toggle();
                return;
            }
            break;
        default:
            break;
    }
    if (!background_) input_.translate(event, screenMapping(), inputSink_);
}

void WindowApp::renderFrame(float realDt) {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    // Every program is made ready at the start of the second frame: not before the first, which would keep
    // the loading screen up a moment longer (a software renderer takes half a second), nor mid-play, where
    // the first puff of dust would stall its frame. The game's lights cast soft shadows or none.
    if (framesDrawn_++ == 1) renderer_.warmUp({0, w, h}, {ShadowFilter::None, ShadowFilter::Soft});
    simulateVisibleParticles(engine_, engine_.time().deltaTime);
    renderer_.render(engine_, {0, w, h});
    const float uiScale = float(h) / 1080.0f;
    imgui_.beginFrame(w, h, input_.pointer(), realDt);
    painter_->paint(engine_, ImGui::GetBackgroundDrawList(), h, input_.pointer(), now());
    RenderStats stats = renderer_.stats();
    stats.interfaceDrawCalls = interfaceDrawCalls_;  // the last frame's: this one's is not drawn yet
    overlay_.draw(stats, std::max(uiScale, 0.5f) * 2);
    interfaceDrawCalls_ = imgui_.endFrame();
}

// Photo mode's pictures: the frame just drawn, at the window's resolution.
void WindowApp::installPhotoWriter() {
    PhotoCapture& capture = PhotoCapture::of(engine_);
    capture.picturesFolder =
        options_.picturesDir ? std::filesystem::path(*options_.picturesDir) : defaultPicturesFolder();
#ifdef __EMSCRIPTEN__
    capture.downloads = true;  // the browser saves it where the player's downloads go
#endif
    capture.writer = [this](const std::filesystem::path& file, std::string& error) {
        int w = 0, h = 0;
        window_.drawableSize(w, h);
#ifdef __EMSCRIPTEN__
        const std::filesystem::path staged = std::filesystem::path("/tmp") / file.filename();
        if (!writePng(staged, readFramebuffer(0, w, h), error)) return false;
        return offerDownload(staged, error);
#else
        return writePng(file, readFramebuffer(0, w, h), error);
#endif
    };
}

bool WindowApp::saveScreenshot(const std::string& file) {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    std::string error;
    if (!writePng(file, readFramebuffer(0, w, h), error)) {
        engine_.log().error("screenshot failed: " + error);
        return false;
    }
    engine_.log().info("screenshot written to " + file);
    return true;
}

// What a replay of this session needs to start the same way: the scene, level, seed and screen size.
std::string WindowApp::replayArguments() const {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    std::string args = "--scene " + engine_.scenes().activeSceneName();
    if (options_.level) args += " --level " + std::to_string(*options_.level);
    args += " --seed " + std::to_string(options_.seed.value_or(kRecordingSeed));
    args += " --size " + std::to_string(w) + "x" + std::to_string(h);
    return args;
}

bool WindowApp::writeRecording() {
    std::ofstream out(*options_.record, std::ios::binary | std::ios::trunc);
    out << recorder_->script();
    out.close();
    if (!out) {
        engine_.log().error("cannot write the recording to " + *options_.record);
        return false;
    }
    engine_.log().info("recording written to " + *options_.record);
    return true;
}

int WindowApp::runScript() {
    ScenarioRunner runner(engine_);
    // Each frame the script plays is drawn, so that its screenshots show what a player would see.
    runner.afterFrame = [this] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }  // the script plays the game; the window only shows it
        updateScreen();
        renderFrame(ScenarioRunner::kFrameSeconds);
        PhotoCapture::of(engine_).fulfil();
        window_.swap();
    };
    runner.resize = [this](int w, int h) {
        // The window's size is in points; on a high-density display a point is more than one pixel.
        int ww = 0, wh = 0, pw = 0, ph = 0;
        window_.windowSize(ww, wh);
        window_.drawableSize(pw, ph);
        const float density = ww > 0 ? float(pw) / float(ww) : 1.0f;
        SDL_SetWindowSize(window_.sdlWindow(), int(float(w) / density), int(float(h) / density));
    };
    runner.screenshot = [this](const std::string& path, std::string& error) {
        renderFrame(0);
        if (saveScreenshot(path)) return true;
        error = "cannot write the screenshot '" + path + "'";
        return false;
    };
    int status = runner.runFile(*options_.script);
    audio_.close();
    AudioSystem::of(engine_).setDeviceAttached(false);
    return status;
}

bool WindowApp::onlyAnInvisibleDisplay() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return false;  // chosen on purpose (the render tests draw offscreen)
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

int WindowApp::run() {
    if (!start()) return startFailure_;
    if (options_.script) return runScript();
    if (options_.record) {
        // A recording replays frame for frame only when every frame is 1/60 s of game time.
        if (!options_.seed) engine_.random().seed(kRecordingSeed);
        recorder_ = &engine_.addSystem<Recorder>(engine_, replayArguments());
    }
    frameLimit_ = options_.frames.value_or(options_.screenshot ? 1 : -1);
    lastFrameStart_ = now();
#ifdef __EMSCRIPTEN__
    // The browser runs each frame from its animation callback. main does not return from here: its objects,
    // the engine and this window among them, stay alive for the callbacks.
    emscripten_set_main_loop_arg(&WindowApp::browserFrame, this, 0, 1);
    return 0;
#else
    while (loopOnce()) {
    }
    return finish();
#endif
}

void WindowApp::browserFrame(void* self) {
#ifdef __EMSCRIPTEN__
    auto* app = static_cast<WindowApp*>(self);
    if (app->loopOnce()) return;
    emscripten_cancel_main_loop();
    app->finish();
#else
    (void)self;
#endif
}

bool WindowApp::loopOnce() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    if (!running_) return false;
    if (background_) {
        // Nothing steps while the game is out of sight; wake up for the event that brings it back.
        if (!kPacedByBrowser) SDL_WaitEventTimeout(nullptr, 100);
        lastFrameStart_ = now();
        return true;
    }
    const int target = engine_.time().targetFrameRate;
    if (!kPacedByBrowser && target != vsyncFor_) {
        window_.setVsync(target <= 0);
        vsyncFor_ = target;
    }
    // A sleep timeout of -1 keeps the screen from dimming; any other value leaves it to the system.
    const bool keepAwake = engine_.time().sleepTimeout == -1;
    if (keepAwake && SDL_IsScreenSaverEnabled()) SDL_DisableScreenSaver();
    if (!keepAwake && !SDL_IsScreenSaverEnabled()) SDL_EnableScreenSaver();
    const double frameStart = now();
    const float realDt = float(frameStart - lastFrameStart_);
    lastFrameStart_ = frameStart;

    updateScreen();
    [[maybe_unused]] const double fixedBefore = engine_.time().fixedTime;
    engine_.frame(recorder_ ? ScenarioRunner::kFrameSeconds : realDt);
    [[maybe_unused]] const double gameDone = now();  // the frame's parts, which the browser probe reports
    renderFrame(realDt);
    [[maybe_unused]] const double drawDone = now();
    ++frames_;
    drawCallsTotal_ += renderer_.stats().drawCalls + interfaceDrawCalls_;

    PhotoCapture::of(engine_).fulfil();
    if (screenshotRequested_) {
        screenshotRequested_ = false;
        saveScreenshot((defaultPicturesFolder() / screenshotFileName(std::time(nullptr))).string());
    }
    const bool lastFrame = frameLimit_ >= 0 && frames_ >= frameLimit_;
    if (lastFrame && options_.screenshot && !saveScreenshot(*options_.screenshot)) status_ = 1;
    window_.swap();
    const double work = now() - frameStart;
    workTotal_ += work;
#ifdef __EMSCRIPTEN__
    const Time& time = engine_.time();
    BrowserProbe::recordFrameParts(gameDone - frameStart, drawDone - gameDone, frameStart + work - drawDone,
                                   int(std::lround((time.fixedTime - fixedBefore) / time.fixedDeltaTime)));
#endif
    overlay_.record(realDt, float(work));
    if (lastFrame) return false;
    if (!kPacedByBrowser) {
        double wait = pacer_.delayAfterFrame(frameStart, now(), target);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    return true;
}

int WindowApp::finish() {
    audio_.close();
    AudioSystem::of(engine_).setDeviceAttached(false);
    if (recorder_ && !writeRecording()) status_ = 1;
    if (frameLimit_ >= 0 && frames_ > 0) {
        char line[160];
        std::snprintf(line, sizeof(line), "%ld frames, %.2f ms of work a frame, %.1f draw calls a frame",
                      frames_, workTotal_ / double(frames_) * 1000.0,
                      double(drawCallsTotal_) / double(frames_));
        engine_.log().info(line);
    }
    return status_;
}

}  // namespace rubble
