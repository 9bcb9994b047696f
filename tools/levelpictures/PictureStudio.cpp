/*
 * Plays the game in a hidden window and saves what the scene renderer draws as JPEG files. open()
 * has to succeed first, because the later GL calls need its context. startLevel() then puts a
 * fresh engine in place and sizes the framebuffer, run() advances that engine, and shoot() draws
 * into the framebuffer and reads it back. Window, renderer and framebuffer are kept from picture
 * to picture.
 */
#include "tools/levelpictures/PictureStudio.h"

#include <unistd.h>

#include <cstdlib>

#include "app/window/Screenshot.h"
#include "game/Game.h"
#include "game/Scripts/SceneLoader.h"
#include "game/state/CrossSceneState.h"

namespace rubble::levelpictures {

namespace {
constexpr int kJpegQuality = 80;
}  // namespace

PictureStudio::~PictureStudio() {
    // This body runs before the members are destroyed, so window_ still exists while the GL names
    // are deleted.
    engine_.reset();
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (renderbuffers_[0]) glDeleteRenderbuffers(2, renderbuffers_);
}

bool PictureStudio::open(std::string& error) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WindowOptions options;
    options.hidden = true;
    // The window's size does not limit the pictures, which go to a framebuffer of their own.
    options.width = 64;
    options.height = 64;
    if (!window_.open(options, error)) return false;
    if (!renderer_.init(GlslDialect::Desktop330, error)) return false;
    scratch_ = std::filesystem::temp_directory_path() / ("rubble-levelpictures-" + std::to_string(getpid()));
    return true;
}

Engine& PictureStudio::startLevel(int level, int width, int height) {
    // The old engine goes before the statics are reset, so whatever its teardown changes is reset
    // too.
    engine_.reset();
    resetCrossSceneStatics();
    engine_ = std::make_unique<Engine>();
    Engine& engine = *engine_;
    engine.setScreenSize(width, height);
    engine.random().seed(uint32_t(level) * 7919u + 1);  // the same pictures on every run
    installGame(engine, scratch_ / "prefs.json", scratch_ / "data");
    SceneLoader::levelToLoad = level;
    startGame(engine, "PlayScene");
    run(1);

    // Storage is rebuilt only when the size changes; width_ and height_ start at 0, so the first
    // picture allocates it.
    if (width != width_ || height != height_) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (renderbuffers_[0]) glDeleteRenderbuffers(2, renderbuffers_);
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbuffers_[1]);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        width_ = width;
        height_ = height;
    }
    return engine;
}

void PictureStudio::run(int frames) {
    for (int i = 0; i < frames; ++i) engine_->frame(1.0f / 60.0f);
}

bool PictureStudio::shoot(const std::filesystem::path& file, std::string& error) {
    renderer_.render(*engine_, {framebuffer_, width_, height_});
    std::filesystem::create_directories(file.parent_path());
    // The pictures are photographs of the scene: as JPEGs they take a tenth of the room, which counts in the
    // browser build's download.
    return writeJpeg(file, readFramebuffer(framebuffer_, width_, height_), kJpegQuality, error);
}

}  // namespace rubble::levelpictures
