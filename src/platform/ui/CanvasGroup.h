#pragma once
// Fades a whole subtree of a canvas at once: every graphic on the object and below it is drawn
// with its alpha times `alpha` (times that of any group above). Pointers are caught as before.
#include "platform/core/World.h"

namespace sb {

class CanvasGroup : public Component {
  SB_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.f;

  static void Reflect(ClassBuilder<CanvasGroup>& c) { c.Field("alpha", &CanvasGroup::alpha); }

  // The alpha the object's subtree is drawn at under `parentAlpha`.
  static float AlphaOf(const GameObject& object, float parentAlpha);
};

}  // namespace sb
