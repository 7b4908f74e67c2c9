/*
 * Moves an object by a shrinking step until it is close enough, testing the distance before each
 * move.
 */
#include "tween/ApproachTween.h"

namespace sb {

ApproachTween::ApproachTween(Ref<GameObject> objectToMove, Vec3 targetPos, float speed, float accuracy)
    : objectToMove_(objectToMove), targetPos_(targetPos), speed_(speed), accuracy_(accuracy) {}

TaskStep ApproachTween::Step(World&) {
  GameObject* o = objectToMove_.get();
  if (!o) return TaskStep::Done();
  Transform& t = o->transform();
  Vec3 p = t.localPosition();
  if (Distance(p, targetPos_) <= accuracy_) return TaskStep::Done();
  // With speed 0.5 a distance of 8 becomes 4, then 2; no final write closes the gap that is left.
  t.SetLocalPosition(Lerp(p, targetPos_, speed_));
  return TaskStep::Next();
}

}  // namespace sb
