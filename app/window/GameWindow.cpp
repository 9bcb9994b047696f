/*
 * Brings up SDL video, a window and a GL context in that order, and the destructor takes them down
 * in reverse. open() returns at the first of these steps that fails and leaves what it has built
 * to the destructor. The size and scale queries work on window_, so they come after a successful
 * open().
 */
#include "app/window/GameWindow.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace rubble {

GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // Recorded before the later steps, so that the destructor shuts video down even when the
    // window or context fails.
    videoStarted_ = true;
    api_ = options.api;
    // SDL uses these attributes when it creates the window and context, so they are set before
    // both; the reset clears values left by an earlier window.
    SDL_GL_ResetAttributes();
    if (options.api == GlApi::Es30) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

void GameWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

float GameWindow::pixelsPerDp() const {
#ifdef __EMSCRIPTEN__
    return float(emscripten_get_device_pixel_ratio());
#else
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) return 1;
    // SDL's dpi counts window points; a high-density window draws more pixels than points.
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // A window 1280 points wide that draws 2560 pixels has density 2; at 160 dpi that makes 2
    // pixels per dp. A width of zero falls back to 1.
    const float density = w > 0 ? float(pw) / float(w) : 1.0f;
    return dpi / 160.0f * density;
#endif
}

void GameWindow::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

bool GameWindow::setVsync(bool on) {
    // SDL returns 0 on success and -1 when the swap interval is not supported.
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

}  // namespace rubble
