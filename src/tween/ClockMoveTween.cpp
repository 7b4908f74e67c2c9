/*
 * Moves an object along a straight line by the time passed since its first step. Begin fixes the
 * start, direction and rate once, and each later step works from them, so position errors do not
 * add up.
 */
#include "tween/ClockMoveTween.h"

#include "platform/core/World.h"

namespace sb {

namespace {
// Two positions count as equal below this squared distance (a hundred-thousandth of a unit).
constexpr float kSamePositionSquared = 9.99999944e-11f;

float SquaredDistance(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

ClockMoveTween::ClockMoveTween(Ref<GameObject> objectToMove, Vec3 end_pos, float time)
    : objectToMove_(objectToMove), end_pos_(end_pos), time_(time) {}

TaskStep ClockMoveTween::Step(World& world) {
  GameObject* o = objectToMove_.get();
  if (!o) return TaskStep::Done();
  Transform& t = o->transform();
  // Begun here and not in the constructor, so the line starts where the object stands when the
  // task first runs.
  if (fresh_) Begin(world, t);
  if (Reached(world, t)) return TaskStep::Done();
  float c = Clamp01((world.time() - startime_) * speed_);
  t.SetLocalPosition(start_pos_ + direction_ * c);
  return TaskStep::Next();
}

void ClockMoveTween::Begin(World& world, const Transform& t) {
  fresh_ = false;
  startime_ = world.time();
  // With a time of 0.5 the rate is 2, so 0.25 seconds in, c is 0.5.
  speed_ = 1.f / time_;
  start_pos_ = t.localPosition();
  direction_ = end_pos_ - start_pos_;
}

bool ClockMoveTween::Reached(World& world, const Transform& t) const {
  return SquaredDistance(t.localPosition(), end_pos_) < kSamePositionSquared ||
         (world.time() - startime_) * speed_ >= 1.f;
}

}  // namespace sb
