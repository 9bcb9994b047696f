#pragma once
// A game without a window for taking pictures: an offscreen OpenGL context, the scene renderer and a
// framebuffer, and a fresh engine with the game's resources for each picture.
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/render/SceneRenderer.h"
#include "app/window/GameWindow.h"
#include "engine/core/Engine.h"

namespace rubble::levelpictures {

class PictureStudio {
  public:
    ~PictureStudio();
    // Opens the context; `error` says why not.
    bool open(std::string& error);

    // A fresh game whose play scene shows built-in level `level`, its first frame run. Statics as in a new
    // process; preferences in a scratch folder, so that the player's own are never touched.
    Engine& startLevel(int level, int width, int height);
    // Runs the current game's frame loop for `frames` frames of 1/60 s.
    void run(int frames);
    // Renders the current game at its screen size and writes the picture.
    bool shoot(const std::filesystem::path& file, std::string& error);

  private:
    GameWindow window_;
    SceneRenderer renderer_;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path scratch_;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {0, 0};
    int width_ = 0, height_ = 0;
};

}  // namespace rubble::levelpictures
