#pragma once
// Walking the canvases of a world in drawing order, for drawing and for pointer hits. Drawing
// order: Background canvases, then Overlay ones, each by sortOrder then root order; inside a
// canvas parents before children and siblings in order, so later siblings lie on top.
#include <functional>
#include <vector>

#include "platform/ui/Canvas.h"

namespace sb {

// The Canvas components on active top-level objects, in drawing order.
void CollectCanvases(World& world, std::vector<Canvas*>& out);

// Visits the canvas object (its rect the whole canvas) and every object below it that is active,
// in drawing order. An inactive object hides its whole subtree.
void WalkCanvas(Canvas& canvas, PixelSize framebuffer, const std::function<void(const CanvasNode&)>& visit);

// The topmost object under a framebuffer pixel that catches pointers: one with an enabled Graphic
// that is a raycast target, or an enabled Button or PointerArea, and no canvas group on it or
// above it that lets pointers through. Null when there is none.
GameObject* RaycastCanvases(World& world, PixelSize framebuffer, Vec2 pixel);

// The object, or its nearest ancestor, that carries an enabled Button or PointerArea.
GameObject* FindPointerHandler(GameObject* object);

}  // namespace sb
