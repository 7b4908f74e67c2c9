/*
 * Slides an object along its local x, measuring the gap on the live transform, so outside moves
 * can end or prolong the task.
 */
#include "tween/LocalXTween.h"

#include <cmath>

namespace sb {

LocalXTween::LocalXTween(Ref<GameObject> objectToMove, float targetX, float time, float accuracy)
    : RatioTween(time), objectToMove_(objectToMove), targetX_(targetX), accuracy_(accuracy) {}

Transform* LocalXTween::Resolve() const {
  GameObject* o = objectToMove_.get();
  return o ? &o->transform() : nullptr;
}

void LocalXTween::ReadStart(Transform& t) { startX_ = t.localPosition().x; }

bool LocalXTween::Reached(Transform& t, float) const { return std::abs(t.localPosition().x - targetX_) <= accuracy_; }

void LocalXTween::Write(Transform& t, float ratio) const {
  // Read afresh, not saved at the start, so other code may change y and z meanwhile.
  Vec3 p = t.localPosition();
  p.x = Lerp(startX_, targetX_, ratio);
  t.SetLocalPosition(p);
}

}  // namespace sb
