#pragma once
// Fades a whole subtree of a canvas at once: every graphic on the object and below it is drawn
// with its alpha times `alpha` (times that of any group above). With `blocksRaycasts` off, nothing
// in the subtree is found under a pointer's pixel: the press goes to what lies beneath (a press
// addressed to an object by its path still reaches it).
#include "platform/core/World.h"

namespace sb {

class CanvasGroup : public Component {
  SB_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.f;
  bool blocksRaycasts = true;

  static void Reflect(ClassBuilder<CanvasGroup>& c) {
    c.Field("alpha", &CanvasGroup::alpha).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }

  // The alpha the object's subtree is drawn at under `parentAlpha`.
  static float AlphaOf(const GameObject& object, float parentAlpha);
  // Whether the object's subtree can be hit, under a parent that can (`parentHits`) or not.
  static bool HitsOf(const GameObject& object, bool parentHits);
};

}  // namespace sb
