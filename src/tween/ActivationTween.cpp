/*
 * The first step only asks for the wait; the second makes the switch and ends the task.
 */
#include "tween/ActivationTween.h"

namespace sb {

ActivationTween::ActivationTween(Ref<GameObject> g, bool active, float time) : g_(g), active_(active), time_(time) {}

TaskStep ActivationTween::Step(World&) {
  GameObject* g = g_.get();
  if (!g) return TaskStep::Done();
  if (!waited_) {
    waited_ = true;
    return TaskStep::After(time_);
  }
  g->SetActive(active_);
  return TaskStep::Done();
}

}  // namespace sb
