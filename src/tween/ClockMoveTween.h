#pragma once
// smoothMoveByTime: the position follows the game clock, start + direction * c with
// c = (clock - startime) * speed. It ends on its clock without a final write, so an object whose
// task ends by time stands short of `end_pos` by the last frame's share of the way.
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"

namespace sb {

class ClockMoveTween : public Task {
 public:
  ClockMoveTween(Ref<GameObject> objectToMove, Vec3 end_pos, float time);
  TaskStep Step(World& world) override;

 private:
  void Begin(World& world, const Transform& t);
  bool Reached(World& world, const Transform& t) const;

  Ref<GameObject> objectToMove_;
  Vec3 end_pos_;
  float time_;
  bool fresh_ = true;
  float startime_ = 0.f;
  float speed_ = 0.f;
  Vec3 start_pos_{0.f};
  Vec3 direction_{0.f};
};

}  // namespace sb
