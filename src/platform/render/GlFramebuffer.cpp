#include "platform/render/GlFramebuffer.h"

#include <fmt/format.h>

#include "platform/render/GlHeaders.h"
#include "platform/render/GlInfo.h"

namespace sb {

namespace {
GLuint Renderbuffer(GLenum format, int samples, PixelSize size) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.width, size.height);
  return id;
}

// Desktop GL takes an unsized RGBA with BGRA texels as the driver's own 32-bit layout; Mesa's
// software rasterizer then copies and stretches between such textures and the window on its fast
// path, at about half the cost. OpenGL ES has no BGRA textures.
void ColorTexture(PixelSize size) {
#ifndef __EMSCRIPTEN__
  if (gl::CurrentApi() == GlApi::Core) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    return;
  }
#endif
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}
}  // namespace

GlFramebuffer::~GlFramebuffer() {
  Release(draw_);
  Release(resolve_);
}

void GlFramebuffer::Release(Target& t) {
  glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteRenderbuffers(1, &t.color);
  glDeleteRenderbuffers(1, &t.depth);
  glDeleteTextures(1, &t.texture);
  t = {};
}

bool GlFramebuffer::Build(Target& t, int samples, bool withDepth, std::string& error) {
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  if (samples > 0) {
    t.color = Renderbuffer(GL_RGBA8, samples, size_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  } else {
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    ColorTexture(size_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  }
  if (withDepth) {
    t.depth = Renderbuffer(GL_DEPTH24_STENCIL8, samples, size_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  error = fmt::format("render: framebuffer {}x{} incomplete (0x{:x})", size_.width, size_.height, status);
  return false;
}

bool GlFramebuffer::Resize(PixelSize size, std::string& error) {
  if (size == size_ && draw_.framebuffer) return true;
  Release(draw_);
  Release(resolve_);
  size_ = size;
  if (!Build(draw_, samples_, depth_, error)) return false;
  return samples_ == 0 || Build(resolve_, 0, false, error);
}

void GlFramebuffer::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, draw_.framebuffer);
  glViewport(0, 0, size_.width, size_.height);
}

unsigned GlFramebuffer::Resolved() const {
  if (samples_ == 0) return draw_.framebuffer;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.framebuffer);
  int w = size_.width, h = size_.height;
  // Resolving multisampled pixels requires source and destination rectangles of equal size. The
  // bindings stay changed, so call BindForDrawing before drawing more.
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  return resolve_.framebuffer;
}

}  // namespace sb
