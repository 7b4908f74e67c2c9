#include "platform/render/GlInfo.h"

#include <epoxy/gl.h>

namespace sb::gl {

namespace {
std::string Text(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "?";
}
}  // namespace

std::string ContextDescription() { return "OpenGL " + Text(GL_VERSION) + " / " + Text(GL_RENDERER); }

bool VersionAtLeast(int major, int minor) { return epoxy_gl_version() >= major * 10 + minor; }

}  // namespace sb::gl
