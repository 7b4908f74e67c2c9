/*
 * Looks up an object's rect through its component, with a fixed square as fallback, so callers
 * need no null check.
 */
#include "platform/ui/RectTransform.h"

namespace sb {

Rect RectTransform::RectOf(const GameObject& object) {
  if (const auto* r = object.GetComponent<RectTransform>()) return r->rect();
  return {Vec2(-50.f), Vec2(50.f)};
}

}  // namespace sb
