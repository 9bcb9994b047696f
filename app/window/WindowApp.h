#pragma once
// The game in a window: SDL events to the engine's input, the frame loop at the target frame rate,
// rendering, the UI painter, audio, pausing in the background, and screenshots.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/audio/AudioOutput.h"
#include "app/cli/CommandLine.h"
#include "app/render/SceneRenderer.h"
#include "app/scenario/Recorder.h"
#include "app/ui/DevOverlay.h"
#include "app/ui/ImGuiLayer.h"
#include "app/ui/SpriteCache.h"
#include "app/ui/UiPainter.h"
#include "app/window/EngineInputSink.h"
#include "app/window/FramePacer.h"
#include "app/window/GameWindow.h"
#include "app/window/InputTranslator.h"

namespace rubble {

class Log;

class Engine;

class WindowApp {
  public:
    WindowApp(Engine& engine, const CommandLine& options);
    // Opens everything and runs until the window closes or the frame count is reached; the exit status.
    // In the browser the page's animation callback runs the frames, and this returns once they are set up.
    int run();

  private:
    bool start();
    // SDL falls back to drawing nowhere when there is no display; a player would see nothing.
    bool onlyAnInvisibleDisplay() const;
    int startFailure_ = 1;  // the exit status when start() fails
    // One pass of the frame loop (events, a game frame, drawing, pacing); false once the game should stop.
    bool loopOnce();
    // Closes the sound and writes what the run leaves behind; the exit status.
    int finish();
    static void browserFrame(void* self);
    void handleEvent(const SDL_Event& event);
    void setBackground(bool background);
    void renderFrame(float realDt);
    void installPhotoWriter();
    bool saveScreenshot(const std::string& file);
    std::string replayArguments() const;
    int runScript();
    bool writeRecording();
    ScreenMapping screenMapping() const;
    // The drawable size and its pixels per dp, into the engine.
    void updateScreen();
    double now() const;

    Engine& engine_;
    const CommandLine& options_;
    GameWindow window_;
    SceneRenderer renderer_;
    ImGuiLayer imgui_;
    AudioOutput audio_;
    InputTranslator input_;
    FramePacer pacer_;
    DevOverlay overlay_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<UiPainter> painter_;
    EngineInputSink engineInput_;
    InputSink* inputSink_ = &engineInput_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    static constexpr unsigned kRecordingSeed = 1;
    Recorder* recorder_ = nullptr;  // with --record: writes the player's actions as a script at exit
    long frameLimit_ = -1;          // with --frames or --screenshot: the frames to run
    long frames_ = 0;
    long framesDrawn_ = 0;  // by renderFrame, which also draws a script's frames and screenshots
    double workTotal_ = 0;
    long drawCallsTotal_ = 0;  // the scene's and the interface's
    int interfaceDrawCalls_ = 0;
    double lastFrameStart_ = 0;
    int status_ = 0;
    bool running_ = true;
    bool background_ = false;
    bool screenshotRequested_ = false;
    int vsyncFor_ = 0;  // the target frame rate the swap interval was set for
};

}  // namespace rubble
