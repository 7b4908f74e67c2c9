#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/SdlWindow.h"

namespace sb::test {
namespace {

// A display without OpenGL (SDL's dummy video driver) must give an error to print, not a crash.
TEST(SdlWindow, WithoutOpenGLReturnsAnErrorMessage) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto window = SdlWindow::Create({}, error);
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(error.rfind("render: ", 0), 0u) << error;
}

}  // namespace
}  // namespace sb::test
