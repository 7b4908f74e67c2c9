#pragma once
// smoothFillAmount: the ratio law on an image's fill amount, ending within 0.001 of `am`.
#include <cmath>

#include "tween/RatioTween.h"
#include "tween/TweenTargets.h"

namespace sb {

template <FillAmountTarget T>
class FillAmountTween : public RatioTween<FillAmountTween<T>, T> {
 public:
  FillAmountTween(Ref<T> img, float am, float time) : RatioTween<FillAmountTween<T>, T>(time), img_(img), am_(am) {}

 private:
  friend class RatioTween<FillAmountTween<T>, T>;
  T* Resolve() const { return img_.get(); }
  void ReadStart(T& img) { beg_ = ReadFillAmount(img); }
  bool Reached(T& img, float) const { return std::abs(am_ - ReadFillAmount(img)) <= 0.001f; }
  void Write(T& img, float ratio) const { WriteFillAmount(img, Lerp(beg_, am_, ratio)); }

  Ref<T> img_;
  float am_;
  float beg_ = 0.f;
};

}  // namespace sb
