#pragma once
// One of the renderer's own framebuffers (GL backend only): colour, and depth unless asked not to.
// With multisampling it draws into a multisampled one and resolves into a plain one for reading
// and blitting; the plain one's colour is a texture, to be drawn from.
#include <string>

#include "platform/render/PixelSize.h"

namespace sb {

class GlFramebuffer {
 public:
  explicit GlFramebuffer(int samples, bool depth = true) : samples_(samples > 1 ? samples : 0), depth_(depth) {}
  ~GlFramebuffer();
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  // (Re)allocates the attachments; false with `error` when the driver refuses the size.
  bool Resize(PixelSize size, std::string& error);
  PixelSize size() const { return size_; }
  void BindForDrawing() const;
  // The single-sampled framebuffer holding the finished picture, resolved if needed.
  unsigned Resolved() const;
  // Its colour as a texture, to draw from (bilinear, clamped); after Resolved().
  unsigned ResolvedTexture() const { return samples_ == 0 ? draw_.texture : resolve_.texture; }

 private:
  struct Target {
    unsigned framebuffer = 0, color = 0, depth = 0;
    unsigned texture = 0;  // the colour when single-sampled, in place of `color`
  };
  bool Build(Target& target, int samples, bool withDepth, std::string& error);
  static void Release(Target& target);

  int samples_ = 0;
  bool depth_ = true;
  PixelSize size_;
  Target draw_;     // what the frame is drawn into
  Target resolve_;  // only with multisampling
};

}  // namespace sb
