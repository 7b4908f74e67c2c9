/*
 * Turns an object by interpolating saved Euler angles and building a fresh rotation from them at
 * each step.
 */
#include "tween/RotationTween.h"

namespace sb {

RotationTween::RotationTween(Ref<GameObject> objectToRotate, Vec3 targetRotate, float time, float accuracy)
    : RatioTween(time), objectToRotate_(objectToRotate), targetRotate_(targetRotate), accuracy_(accuracy) {}

Transform* RotationTween::Resolve() const {
  GameObject* o = objectToRotate_.get();
  return o ? &o->transform() : nullptr;
}

void RotationTween::ReadStart(Transform& t) { startRotate_ = t.eulerAngles(); }

bool RotationTween::Reached(Transform& t, float ratio) const {
  return Distance(t.eulerAngles(), targetRotate_) <= accuracy_ || ratio >= 0.999f;
}

void RotationTween::Write(Transform& t, float ratio) const {
  // From 350 to 10 degrees, a ratio of 0.5 gives 180: the turn takes the long way round.
  t.SetRotation(QuatFromEuler(Lerp(startRotate_, targetRotate_, ratio)));
}

}  // namespace sb
