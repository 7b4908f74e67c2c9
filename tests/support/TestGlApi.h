#pragma once
// The OpenGL flavour offscreen tests draw with: OpenGL 3.3 core, or OpenGL ES 3.0 when the
// environment says SB_TEST_GL=es (ctest runs the drawing tests once in each).
#include <cstdlib>
#include <string_view>

#include "platform/render/GraphicsContext.h"

namespace sb::test {

inline GlApi TestGlApi() {
  const char* name = std::getenv("SB_TEST_GL");
  return name && std::string_view(name) == "es" ? GlApi::Es : GlApi::Core;
}

}  // namespace sb::test
