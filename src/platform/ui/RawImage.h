#pragma once
// A UI image of a texture made at run time (a gradient, a picture built from pixels), stretched
// over its rect and tinted by its colour; without a texture it is a plain rectangle. The texture's
// own filter and wrap apply: a bilinear, clamped 1 x 2 texture shows a vertical blend.
#include <memory>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace sb {

class RawImage : public Graphic {
  SB_COMPONENT(RawImage)
 public:
  std::shared_ptr<Texture> texture;

  static void Reflect(ClassBuilder<RawImage>& c) { ReflectGraphic(c); }

  void Draw(Batch2D& batch, const CanvasNode& node) override;
};

}  // namespace sb
