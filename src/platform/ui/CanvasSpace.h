#pragma once
// Canvas geometry: 2D affine maps from an object's local canvas units to framebuffer pixels, rects,
// and how a canvas of a reference size is fitted into a framebuffer.
#include "platform/core/Math.h"
#include "platform/render/Batch2D.h"
#include "platform/render/PixelSize.h"

namespace sb {

class GameObject;
class Transform;

using Mat3 = glm::mat3;  // column-major 2D affine map: (x, y, 1)

struct Rect {
  Vec2 min{0.f};
  Vec2 max{0.f};
  Vec2 size() const { return max - min; }
  Vec2 centre() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

Vec2 Apply(const Mat3& m, Vec2 p);
// The object's local position, rotation and scale as they act in the canvas plane (x, y).
Mat3 LocalMatrix2D(const Transform& t);
// The rect's corners mapped through m, for the 2D batch.
Quad2D QuadOf(const Mat3& m, const Rect& rect);
// The local point that m maps onto `pixel`; false when m squashes the plane (a zero scale).
bool Unapply(const Mat3& m, Vec2 pixel, Vec2& local);

// One object of a canvas as it is drawn and hit: its rect in its own units and the map from those
// units to framebuffer pixels.
struct CanvasNode {
  GameObject* object = nullptr;
  Mat3 toPixels{1.f};
  Rect rect;
  float alpha = 1.f;  // of the canvas groups on the object and above it
  bool hits = true;   // no canvas group on the object or above it lets pointers through
};

// Where a canvas lands: fitted inside the framebuffer at one scale, centred, the rest left as bars.
struct CanvasLayout {
  float scale = 1.f;  // pixels per canvas unit
  Vec2 centre{0.f};   // the pixel under the canvas origin
  static CanvasLayout Fit(Vec2 reference, PixelSize framebuffer);
  // Canvas units (origin at the centre, y up) to framebuffer pixels (origin bottom left, y up).
  Mat3 matrix() const;
};

}  // namespace sb
