#pragma once
// The SDL2 window and its OpenGL context (3.3 core on desktop, or ES 3.0), high-DPI aware.
#include <SDL.h>

#include <string>

namespace rubble {

enum class GlApi { Core33, Es30 };

struct WindowOptions {
    std::string title = "Rubble";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // for offscreen rendering in tests
    GlApi api = GlApi::Core33;
};

class GameWindow {
  public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Starts SDL video, opens the window and makes its context current; `error` says why not.
    bool open(const WindowOptions& options, std::string& error);
    bool isOpen() const { return context_ != nullptr; }

    SDL_Window* sdlWindow() const { return window_; }
    SDL_GLContext glContext() const { return context_; }
    // Size in pixels of what OpenGL draws (larger than the window size on high-DPI screens).
    void drawableSize(int& width, int& height) const;
    // Drawable pixels per dp: the browser's device pixel ratio, natively the display's dpi / 160 in
    // drawable pixels (1 where the display tells nothing).
    float pixelsPerDp() const;
    void windowSize(int& width, int& height) const;
    // Synchronises swaps with the display; returns whether the driver agreed.
    bool setVsync(bool on);
    void swap() const { SDL_GL_SwapWindow(window_); }
    // The renderer's GL version line and the desktop/ES choice, for the shaders and Dear ImGui.
    GlApi api() const { return api_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    GlApi api_ = GlApi::Core33;
};

}  // namespace rubble
