#pragma once
// The OpenGL entry points: libepoxy on the desktop; in the browser, WebGL 2 through emscripten's
// OpenGL ES 3.0 headers (the renderer's ES path).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
