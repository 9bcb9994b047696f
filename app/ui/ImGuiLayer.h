#pragma once
// Dear ImGui set up for painting the game's UI: DejaVu Sans, no settings file, coordinates in drawable
// pixels with the top-left origin, and the pointer fed by the window rather than polled.
#include <SDL.h>

#include <memory>
#include <string>

#include "app/ui/ImGuiGlRenderer.h"
#include "app/ui/PointerState.h"

struct ImFont;

namespace rubble {

class Log;

class ImGuiLayer {
  public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // `glslVersion` is the shader header ("#version 330 core" or "#version 300 es").
    bool init(SDL_Window* window, SDL_GLContext context, const char* glslVersion, Log& log);
    void beginFrame(int drawableWidth, int drawableHeight, const PointerState& pointer, float dt);
    // Draws the frame's interface; returns the draw calls that took.
    int endFrame();

    // The UI font, loaded at this pixel size; drawing at other sizes scales it.
    ImFont* font() const { return font_; }
    static constexpr float kFontPixels = 48.0f;

  private:
    bool started_ = false;
    std::unique_ptr<ImGuiGlRenderer> renderer_;
    ImFont* font_ = nullptr;
};

}  // namespace rubble
