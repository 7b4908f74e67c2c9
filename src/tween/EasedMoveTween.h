#pragma once
// Move_Routine and Move_RoutineNotLocal: t runs from 0 to 1 in `time` seconds and the position
// follows smoothstep(smoothstep(t)). No accuracy test: the task always runs its whole time and its
// last write lands on `to`.
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"
#include "tween/TweenTargets.h"

namespace sb {

// 3c^2 - 2c^3 with c = x clamped to 0..1.
inline float Smoothstep(float x) {
  float c = Clamp01(x);
  return 3.f * c * c - 2.f * c * c * c;
}

class EasedMoveTween : public Task {
 public:
  EasedMoveTween(TweenSpace space, Ref<GameObject> transform, Vec3 to, float time);
  TaskStep Step(World& world) override;

 private:
  TweenSpace space_;
  Ref<GameObject> transform_;
  Vec3 to_;
  float time_;
  bool fresh_ = true;
  float t_ = 0.f;
  float mn_ = 0.f;
  Vec3 from_{0.f};
};

}  // namespace sb
