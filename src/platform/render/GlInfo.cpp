#include "platform/render/GlInfo.h"

#include "platform/render/GlHeaders.h"

namespace sb {

std::string_view GlApiName(GlApi api) { return api == GlApi::Es ? "es" : "core"; }

std::optional<GlApi> ParseGlApi(std::string_view name) {
  if (name == "core") return GlApi::Core;
  if (name == "es") return GlApi::Es;
  return std::nullopt;
}

namespace gl {

namespace {
std::string Text(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "?";
}
}  // namespace

// ES versions read "OpenGL ES 3.2 Mesa ...", desktop ones "4.5 (Core Profile) Mesa ...".
std::string ContextDescription() {
  std::string version = Text(GL_VERSION);
  if (version.rfind("OpenGL", 0) != 0) version = "OpenGL " + version;
  return version + " / " + Text(GL_RENDERER);
}

#ifdef __EMSCRIPTEN__
// The browser's context is WebGL 2, which is OpenGL ES 3.0 (the page refuses to start without it).
GlApi CurrentApi() { return GlApi::Es; }

bool CanRender() {
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  return major >= 3;
}
#else
GlApi CurrentApi() { return epoxy_is_desktop_gl() ? GlApi::Core : GlApi::Es; }

bool CanRender() { return epoxy_gl_version() >= (CurrentApi() == GlApi::Es ? 30 : 33); }
#endif

std::string RequiredVersion(GlApi api) { return api == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

}  // namespace gl
}  // namespace sb
