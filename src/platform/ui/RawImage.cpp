/*
 * Adds one tinted quad over the node's rect to the batch, or nothing at zero alpha.
 */
#include "platform/ui/RawImage.h"

namespace sb {

void RawImage::Draw(Batch2D& batch, const CanvasNode& node) {
  if (color.a <= 0.f) return;
  batch.AddQuad(QuadOf(node.toPixels, node.rect), color, texture);
}

}  // namespace sb
