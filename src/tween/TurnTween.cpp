#include "tween/TurnTween.h"

#include "platform/core/World.h"
#include "tween/EasedMoveTween.h"

namespace sb {

TurnTween::TurnTween(Ref<GameObject> object, float degrees, float time)
    : object_(object), degrees_(degrees), time_(time > 0.f ? time : 1e-3f) {}

TaskStep TurnTween::Step(World& world) {
  GameObject* o = object_.get();
  if (!o) return TaskStep::Done();
  Transform& t = o->transform();
  if (fresh_) {
    fresh_ = false;
    from_ = t.localRotation();
  }
  t_ += world.frameTime() / time_;
  float angle = degrees_ * Smoothstep(t_);
  t.SetLocalRotation(glm::angleAxis(glm::radians(angle), Vec3(0.f, 1.f, 0.f)) * from_);
  return t_ >= 1.f ? TaskStep::Done() : TaskStep::Next();
}

}  // namespace sb
