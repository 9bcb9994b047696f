#pragma once
// A linked GLSL program with its uniforms' locations, all looked up once when it is linked: a lookup later,
// mid-frame, would be a round trip to the GPU process in a browser.
#include "app/render/Gl.h"

#include <string>
#include <unordered_map>

#include "engine/math/Math.h"

namespace rubble {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure keeps no program and puts the driver's message in `error`.
    bool build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
               std::string& error);
    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }

    // -1 for a name the program does not use (which GL ignores when set).
    GLint location(const char* uniform) const;
    void set(const char* uniform, int v) { glUniform1i(location(uniform), v); }
    void set(const char* uniform, float v) { glUniform1f(location(uniform), v); }
    void set(const char* uniform, Vec2 v) { glUniform2f(location(uniform), v.x, v.y); }
    void set(const char* uniform, Vec3 v) { glUniform3f(location(uniform), v.x, v.y, v.z); }
    void set(const char* uniform, Vec4 v) { glUniform4f(location(uniform), v.x, v.y, v.z, v.w); }
    void set(const char* uniform, const glm::mat4& m);

  private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace rubble
