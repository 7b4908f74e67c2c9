#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace sb {

float CanvasGroup::AlphaOf(const GameObject& object, float parentAlpha) {
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  return group && group->enabled() ? parentAlpha * std::clamp(group->alpha, 0.f, 1.f) : parentAlpha;
}

bool CanvasGroup::HitsOf(const GameObject& object, bool parentHits) {
  const CanvasGroup* group = object.GetComponent<CanvasGroup>();
  return group && group->enabled() ? parentHits && group->blocksRaycasts : parentHits;
}

}  // namespace sb
