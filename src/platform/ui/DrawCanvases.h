#pragma once
// Draws the world's canvases of one layer into a 2D batch, in drawing order (see CanvasTree.h).
// The app calls it after the 3D frame, e.g. as the renderer's overlay pass:
//   renderer.AddOverlayPass([&](World& w, Batch2D& b) { DrawCanvases(w, b, renderer.device().size()); });
#include "platform/render/Batch2D.h"
#include "platform/ui/Canvas.h"

namespace sb {

// The batch must draw in framebuffer pixels (its view size left at zero).
void DrawCanvases(World& world, Batch2D& batch, PixelSize framebuffer, CanvasLayer layer = CanvasLayer::Overlay);

// Starts baking, on worker threads, the glyph atlases the world's texts will draw with at this
// framebuffer size, shown or hidden: every size bucket of each font up to a little above its
// largest text (texts that pop or shrink pass through the smaller ones), so that no atlas is
// baked in the middle of a run. The first frame waits only for the atlases it draws with.
void PrepareTextAtlases(World& world, PixelSize framebuffer);

}  // namespace sb
