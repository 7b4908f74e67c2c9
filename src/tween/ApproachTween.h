#pragma once
// smoothMove: each frame the object covers the fraction `speed` of the remaining way to the target,
// so its pace depends on the frame rate. Ends within `accuracy` of the target.
#include "platform/core/GameObject.h"
#include "platform/core/Task.h"

namespace sb {

class ApproachTween : public Task {
 public:
  ApproachTween(Ref<GameObject> objectToMove, Vec3 targetPos, float speed, float accuracy);
  TaskStep Step(World& world) override;

 private:
  Ref<GameObject> objectToMove_;
  Vec3 targetPos_;
  float speed_;
  float accuracy_;
};

}  // namespace sb
