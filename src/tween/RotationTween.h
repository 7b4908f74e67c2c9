#pragma once
// rotateByTime: the ratio law on the world rotation's Euler angles, each angle on its own with no
// wrap-around. Angles read back lie in 0..360, so a target outside that range never passes the
// distance test; the ratio >= 0.999 test ends the task anyway.
#include "platform/core/GameObject.h"
#include "tween/RatioTween.h"

namespace sb {

class RotationTween : public RatioTween<RotationTween, Transform> {
 public:
  RotationTween(Ref<GameObject> objectToRotate, Vec3 targetRotate, float time, float accuracy);

 private:
  friend class RatioTween<RotationTween, Transform>;
  Transform* Resolve() const;
  void ReadStart(Transform& t);
  bool Reached(Transform& t, float ratio) const;
  void Write(Transform& t, float ratio) const;

  Ref<GameObject> objectToRotate_;
  Vec3 targetRotate_;
  float accuracy_;
  Vec3 startRotate_{0.f};
};

}  // namespace sb
