#pragma once
// OpenGL for the renderer and the painters: libepoxy's loader natively, the browser's WebGL2 (OpenGL ES 3.0)
// under emscripten, whose functions link directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
