#pragma once
// The rect of a UI object, in canvas units. The object's local position places the pivot relative
// to its parent's origin (the parent's pivot; the canvas centre for top-level items), y up; local
// scale and rotation act around it.
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasSpace.h"

namespace sb {

class RectTransform : public Component {
  SB_COMPONENT(RectTransform)
 public:
  Vec2 size{100.f, 100.f};
  Vec2 pivot{0.5f, 0.5f};  // 0..1 across and up the rect; the centre by default

  static void Reflect(ClassBuilder<RectTransform>& c) {
    c.Field("size", &RectTransform::size).Field("pivot", &RectTransform::pivot);
  }

  // The rect around the pivot, in the object's own units.
  Rect rect() const { return {-pivot * size, (Vec2(1.f) - pivot) * size}; }
  // The object's rect; an object without a RectTransform counts as 100 x 100 around its origin.
  static Rect RectOf(const GameObject& object);
};

}  // namespace sb
