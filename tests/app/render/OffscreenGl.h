#pragma once
// An OpenGL context without a display server (SDL's offscreen driver on Mesa) and a framebuffer of a
// chosen size to render into and read back.
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "app/window/GameWindow.h"

namespace rubble::testing {

class OffscreenGl {
  public:
    // Opens a hidden window with a context of the given API; `reason` says why not.
    bool open(GlApi api, std::string& reason) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        keepDriversLoaded();
        WindowOptions options;
        options.hidden = true;
        options.width = 64;
        options.height = 64;
        options.api = api;
        return window_.open(options, reason);
    }

    GLuint makeFramebuffer(int width, int height) {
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
        return framebuffer_;
    }

    ~OffscreenGl() {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (renderbuffers_[0]) glDeleteRenderbuffers(2, renderbuffers_);
    }

    GameWindow& window() { return window_; }

  private:
    // SDL unloads EGL and Mesa's driver when video stops; kept mapped, the leak checker can still name
    // the driver's own long-lived allocations and its suppressions apply to them.
    static void keepDriversLoaded() {
        for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    }

    GameWindow window_;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {0, 0};
};

}  // namespace rubble::testing
