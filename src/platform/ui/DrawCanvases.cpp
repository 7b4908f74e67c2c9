/*
 * Feeds the enabled graphics of one layer's canvases to the batch, in the order the canvas walk
 * visits their objects.
 */
#include "platform/ui/DrawCanvases.h"

#include <stdexcept>
#include <vector>

#include "platform/ui/CanvasTree.h"
#include "platform/ui/Graphic.h"

namespace sb {

namespace {

void DrawGraphics(Batch2D& batch, const CanvasNode& node) {
  for (const auto& c : node.object->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->Draw(batch, node);
}

}  // namespace

void DrawCanvases(World& world, Batch2D& batch, PixelSize framebuffer, CanvasLayer layer) {
  thread_local std::vector<Canvas*> canvases;  // kept: this runs every frame
  // The collector clears the vector before filling it, so no pointer from an earlier call is left
  // in it.
  CollectCanvases(world, canvases);
  for (Canvas* canvas : canvases)
    if (canvas->layer == layer)
      WalkCanvas(*canvas, framebuffer, [&](const CanvasNode& node) { DrawGraphics(batch, node); });
}

}  // namespace sb
