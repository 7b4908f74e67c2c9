#pragma once
// moveXByTime: the ratio law on the local x alone; y and z keep whatever they are at each step.
#include "platform/core/GameObject.h"
#include "tween/RatioTween.h"

namespace sb {

class LocalXTween : public RatioTween<LocalXTween, Transform> {
 public:
  LocalXTween(Ref<GameObject> objectToMove, float targetX, float time, float accuracy);

 private:
  friend class RatioTween<LocalXTween, Transform>;
  Transform* Resolve() const;
  void ReadStart(Transform& t);
  bool Reached(Transform& t, float ratio) const;
  void Write(Transform& t, float ratio) const;

  Ref<GameObject> objectToMove_;
  float targetX_;
  float accuracy_;
  float startX_ = 0.f;
};

}  // namespace sb
