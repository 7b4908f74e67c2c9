#pragma once
// scaleByTime: the ratio law on the local scale, ending within `accuracy` of the target.
#include "platform/core/GameObject.h"
#include "tween/RatioTween.h"

namespace sb {

class ScaleTween : public RatioTween<ScaleTween, Transform> {
 public:
  ScaleTween(Ref<GameObject> objectToScale, Vec3 targetScale, float time, float accuracy);

 private:
  friend class RatioTween<ScaleTween, Transform>;
  Transform* Resolve() const;
  void ReadStart(Transform& t);
  bool Reached(Transform& t, float ratio) const;
  void Write(Transform& t, float ratio) const;

  Ref<GameObject> objectToScale_;
  Vec3 targetScale_;
  float accuracy_;
  Vec3 startScale_{1.f};
};

}  // namespace sb
