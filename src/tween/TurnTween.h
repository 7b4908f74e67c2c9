#pragma once
// A turn about the parent's vertical axis: `degrees` in `time` seconds, eased in and out
// (smoothstep), its last write landing `degrees` from where it began (a whole turn ends where it
// started). For a reward shown off after it is unlocked.
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"

namespace sb {

class TurnTween : public Task {
 public:
  TurnTween(Ref<GameObject> object, float degrees, float time);
  TaskStep Step(World& world) override;

 private:
  Ref<GameObject> object_;
  float degrees_;
  float time_;
  bool fresh_ = true;
  float t_ = 0.f;
  Quat from_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace sb
