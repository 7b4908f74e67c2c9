#include "platform/ui/RectTransform.h"

namespace sb {

Rect RectTransform::RectOf(const GameObject& object) {
  if (const auto* r = object.GetComponent<RectTransform>()) return r->rect();
  return {Vec2(-50.f), Vec2(50.f)};
}

Vec2 AnchorShift(const RectTransform& rect, const CanvasLayout& layout, Vec2 reference, PixelSize framebuffer,
                 const SafeArea& safe) {
  if (rect.anchor == Vec2(0.f) || layout.scale <= 0.f) return Vec2(0.f);
  Vec2 fb(float(framebuffer.width), float(framebuffer.height));
  SafeArea in = rect.anchorToSafeArea ? safe : SafeArea{};
  // The screen's edges in canvas units around the canvas centre: min (left, bottom), max (right, top).
  Vec2 low = (Vec2(in.left, in.bottom) * fb - layout.centre) / layout.scale;
  Vec2 high = ((Vec2(1.f) - Vec2(in.right, in.top)) * fb - layout.centre) / layout.scale;
  Vec2 shift(0.f);
  for (int axis = 0; axis < 2; ++axis) {
    if (rect.anchor[axis] < 0.f) shift[axis] = low[axis] + reference[axis] * 0.5f;
    if (rect.anchor[axis] > 0.f) shift[axis] = high[axis] - reference[axis] * 0.5f;
  }
  return shift;
}

}  // namespace sb
