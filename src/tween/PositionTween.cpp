/*
 * Moves an object from where the first step finds it, using one space throughout, since
 * parent-relative and world coordinates cannot be compared.
 */
#include "tween/PositionTween.h"

namespace sb {

PositionTween::PositionTween(TweenSpace space, Ref<GameObject> objectToMove, Vec3 targetPos, float time, float accuracy)
    : RatioTween(time), space_(space), objectToMove_(objectToMove), targetPos_(targetPos), accuracy_(accuracy) {}

Transform* PositionTween::Resolve() const {
  GameObject* o = objectToMove_.get();
  return o ? &o->transform() : nullptr;
}

void PositionTween::ReadStart(Transform& t) { startPos_ = ReadPosition(t, space_); }

bool PositionTween::Reached(Transform& t, float) const {
  return Distance(ReadPosition(t, space_), targetPos_) <= accuracy_;
}

void PositionTween::Write(Transform& t, float ratio) const {
  // Interpolates from the saved start, not the live position, so a move made by other code is
  // overwritten.
  WritePosition(t, space_, Lerp(startPos_, targetPos_, ratio));
}

}  // namespace sb
