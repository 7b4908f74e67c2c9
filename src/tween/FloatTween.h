#pragma once
// smoothFloat: the ratio law on the task's own copy of `start`. Nothing outside the task changes.
#include "tween/RatioTween.h"

namespace sb {

class FloatTween : public RatioTween<FloatTween, float> {
 public:
  FloatTween(float start, float end, float time);

 private:
  friend class RatioTween<FloatTween, float>;
  float* Resolve() { return &copy_; }
  void ReadStart(float& copy) { beg_ = copy; }
  bool Reached(float& copy, float ratio) const;
  void Write(float& copy, float ratio) const { copy = Lerp(beg_, end_, ratio); }

  float copy_;
  float end_;
  float beg_ = 0.f;
};

}  // namespace sb
