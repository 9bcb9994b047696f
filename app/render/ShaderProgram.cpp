/*
 * Turns a pair of GLSL sources into a linked program and records the location of each active
 * uniform by name. A build compiles both stages, links them, and only then replaces the program
 * held and refills the location table. The setters read that table instead of asking the driver.
 * They write to whichever program is current, so use() has to come before them.
 */
#include "app/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <vector>

namespace rubble {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log; at least one
    // zeroed byte keeps the result a valid, empty string.
    std::vector<char> text(std::size_t(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error =
            (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const std::string& name, const std::string& vertexSource,
                          const std::string& fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    // The comma operator assigns the message, then returns false; a program named "sky" reports
    // "sky vertex shader: ...".
    if (!vs) return error = name + " " + error, false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return error = name + " " + error, false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does, so both
    // outcomes of the link release them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = name + " program: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Reached only after a successful link: a failed rebuild leaves the earlier program and its
    // locations in place.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    locations_.clear();
    GLint count = 0, longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<char> text(std::size_t(std::max(longest, 1)) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(program, GLuint(i), GLsizei(text.size()), &length, &size, &type, text.data());
        std::string uniform(text.data(), std::size_t(length));
        // An array is listed as "name[0]"; it is set by its plain name.
        if (uniform.size() > 3 && uniform.compare(uniform.size() - 3, 3, "[0]") == 0)
            uniform.resize(uniform.size() - 3);
        // Members of uniform blocks are listed as active too but have location -1, the same value
        // a missing name gives.
        locations_[uniform] = glGetUniformLocation(program, uniform.c_str());
    }
    return true;
}

GLint ShaderProgram::location(const char* uniform) const {
    auto it = locations_.find(uniform);
    return it != locations_.end() ? it->second : -1;
}

void ShaderProgram::set(const char* uniform, const glm::mat4& m) {
    // GL_FALSE means no transpose, as glm already stores matrices by column.
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace rubble
