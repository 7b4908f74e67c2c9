#pragma once
// The rect of a UI object, in canvas units. The object's local position places the pivot relative
// to its parent's origin (the parent's pivot; the canvas centre for top-level items), y up; local
// scale and rotation act around it.
// A top-level item may keep to an edge of the screen: `anchor` -1 or 1 on an axis keeps its
// distance to that edge (left/bottom, right/top) as it is on the reference canvas, wherever the
// screen's edge falls (a tall phone shows more canvas above and below it); 0 keeps it to the
// centre. The edge is the safe area's (clear of notches and rounded corners) unless
// `anchorToSafeArea` is false.
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasSpace.h"

namespace sb {

class RectTransform : public Component {
  SB_COMPONENT(RectTransform)
 public:
  Vec2 size{100.f, 100.f};
  Vec2 pivot{0.5f, 0.5f};  // 0..1 across and up the rect; the centre by default
  Vec2 anchor{0.f, 0.f};   // -1, 0 or 1 on each axis (top-level items)
  bool anchorToSafeArea = true;

  static void Reflect(ClassBuilder<RectTransform>& c) {
    c.Field("size", &RectTransform::size)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchor", &RectTransform::anchor)
        .Field("anchorToSafeArea", &RectTransform::anchorToSafeArea);
  }

  // The rect around the pivot, in the object's own units.
  Rect rect() const { return {-pivot * size, (Vec2(1.f) - pivot) * size}; }
  // The object's rect; an object without a RectTransform counts as 100 x 100 around its origin.
  static Rect RectOf(const GameObject& object);
};

// The parts of the screen that notches, rounded corners and system bars may cover, as fractions of
// the framebuffer's width (left, right) and height (top, bottom). A world without one has none.
struct SafeArea {
  float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
  bool operator==(const SafeArea&) const = default;
};

// How far an anchored top-level item moves from its place on the reference canvas, in canvas units.
Vec2 AnchorShift(const RectTransform& rect, const CanvasLayout& layout, Vec2 reference, PixelSize framebuffer,
                 const SafeArea& safe);

}  // namespace sb
