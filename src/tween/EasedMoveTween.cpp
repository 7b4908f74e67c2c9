/*
 * Eases an object from its position at the first step to the goal, in the chosen space.
 */
#include "tween/EasedMoveTween.h"

#include "platform/core/World.h"

namespace sb {

EasedMoveTween::EasedMoveTween(TweenSpace space, Ref<GameObject> transform, Vec3 to, float time)
    : space_(space), transform_(transform), to_(to), time_(time) {}

TaskStep EasedMoveTween::Step(World& world) {
  GameObject* o = transform_.get();
  if (!o) return TaskStep::Done();
  Transform& t = o->transform();
  if (fresh_) {
    fresh_ = false;
    mn_ = 1.f / time_;
    from_ = ReadPosition(t, space_);
  }
  // Tested before t_ grows, so the step that passes 1 still writes the goal. At t_ = 0.25 the
  // double smoothstep gives about 0.066.
  if (t_ >= 1.f) return TaskStep::Done();
  t_ += world.frameTime() * mn_;
  WritePosition(t, space_, Lerp(from_, to_, Smoothstep(Smoothstep(t_))));
  return TaskStep::Next();
}

}  // namespace sb
