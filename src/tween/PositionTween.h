#pragma once
// lerpByTime and lerpByTimeNotLocal: the ratio law on the local or the world position, ending once
// the live position is within `accuracy` of the target.
#include "platform/core/GameObject.h"
#include "tween/RatioTween.h"
#include "tween/TweenTargets.h"

namespace sb {

class PositionTween : public RatioTween<PositionTween, Transform> {
 public:
  PositionTween(TweenSpace space, Ref<GameObject> objectToMove, Vec3 targetPos, float time, float accuracy);

 private:
  friend class RatioTween<PositionTween, Transform>;
  Transform* Resolve() const;
  void ReadStart(Transform& t);
  bool Reached(Transform& t, float ratio) const;
  void Write(Transform& t, float ratio) const;

  TweenSpace space_;
  Ref<GameObject> objectToMove_;
  Vec3 targetPos_;
  float accuracy_;
  Vec3 startPos_{0.f};
};

}  // namespace sb
