#include "platform/ui/RawImage.h"

namespace sb {

void RawImage::Draw(Batch2D& batch, const CanvasNode& node) {
  const Color c{color.r, color.g, color.b, color.a * node.alpha};
  if (c.a <= 0.f) return;
  batch.AddQuad(QuadOf(node.toPixels, node.rect), c, texture);
}

}  // namespace sb
