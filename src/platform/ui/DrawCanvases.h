#pragma once
// Draws the world's canvases of one layer into a 2D batch, in drawing order (see CanvasTree.h).
// The app calls it after the 3D frame, e.g. as the renderer's overlay pass:
//   renderer.AddOverlayPass([&](World& w, Batch2D& b) { DrawCanvases(w, b, renderer.device().size()); });
#include "platform/render/Batch2D.h"
#include "platform/ui/Canvas.h"

namespace sb {

// The batch must draw in framebuffer pixels (its view size left at zero).
void DrawCanvases(World& world, Batch2D& batch, PixelSize framebuffer, CanvasLayer layer = CanvasLayer::Overlay);

}  // namespace sb
