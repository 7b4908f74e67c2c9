#pragma once
// Activate and Deactivate: wait `time` seconds, then switch the object on or off once. An object
// destroyed during the wait is left alone.
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"

namespace sb {

class ActivationTween : public Task {
 public:
  ActivationTween(Ref<GameObject> g, bool active, float time);
  TaskStep Step(World& world) override;

 private:
  Ref<GameObject> g_;
  bool active_;
  float time_;
  bool waited_ = false;
};

}  // namespace sb
