/*
 * Resizes an object from the scale found at the first step, ending without a final snap to the
 * target.
 */
#include "tween/ScaleTween.h"

namespace sb {

ScaleTween::ScaleTween(Ref<GameObject> objectToScale, Vec3 targetScale, float time, float accuracy)
    : RatioTween(time), objectToScale_(objectToScale), targetScale_(targetScale), accuracy_(accuracy) {}

Transform* ScaleTween::Resolve() const {
  GameObject* o = objectToScale_.get();
  return o ? &o->transform() : nullptr;
}

void ScaleTween::ReadStart(Transform& t) { startScale_ = t.localScale(); }

// One distance covers all three axes: gaps of 0.03, 0.04 and 0 count as 0.05.
bool ScaleTween::Reached(Transform& t, float) const { return Distance(t.localScale(), targetScale_) <= accuracy_; }

void ScaleTween::Write(Transform& t, float ratio) const { t.SetLocalScale(Lerp(startScale_, targetScale_, ratio)); }

}  // namespace sb
