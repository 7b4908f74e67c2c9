#pragma once
// An offscreen OpenGL 3.3 core or OpenGL ES 3.0 context with no surface and no display server (Mesa's surfaceless
// EGL platform, or an EGL device as a fallback). The renderer draws into its own framebuffer, so
// headless runs, tests and screenshots need nothing more.
#include <memory>
#include <string>

#include "platform/render/GraphicsContext.h"

namespace sb {

class EglContext final : public GraphicsContext {
 public:
  // The context, made current; or null with `error` saying why (no EGL, no GL 3.3 or ES 3.0, ...).
  static std::unique_ptr<EglContext> Create(std::string& error, GlApi api = GlApi::Core);
  ~EglContext() override;
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool MakeCurrent() override;
  std::string description() const override;

 private:
  EglContext() = default;
  bool Open(GlApi api, std::string& error);
  bool CreateContext(GlApi api, std::string& error);

  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  GlApi api_ = GlApi::Core;
};

}  // namespace sb
