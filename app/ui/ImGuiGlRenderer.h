#pragma once
// Draws Dear ImGui's draw lists with OpenGL 3.3 / OpenGL ES 3.0 (WebGL2). Unlike Dear ImGui's own OpenGL
// backend it reads no GL state back to restore it afterwards (in a browser each such read is a synchronous
// round trip to the GPU process, which cost most of a frame): it sets all the state it draws with, and leaves
// blending and the scissor test off, the state the scene renderer starts from.
#include <string>

#include "app/render/Gl.h"
#include "app/render/ShaderProgram.h"

struct ImDrawData;

namespace rubble {

class ImGuiGlRenderer {
  public:
    ImGuiGlRenderer() = default;
    ~ImGuiGlRenderer();
    ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
    ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

    // Builds the program (`glslVersion` is its first line) and uploads the font atlas of the current
    // Dear ImGui context; false on a driver error, with the reason in `error`.
    bool create(const std::string& glslVersion, std::string& error);
    void render(const ImDrawData& drawData);

  private:
    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint fontTexture_ = 0;
    GLsizeiptr vertexCapacity_ = 0;  // bytes
    GLsizeiptr indexCapacity_ = 0;
};

}  // namespace rubble
