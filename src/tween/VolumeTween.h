#pragma once
// smoothAudioFloat: the ratio law on an audio source's volume, ending within 0.01 of `end`.
#include <cmath>

#include "tween/RatioTween.h"
#include "tween/TweenTargets.h"

namespace sb {

template <VolumeTarget T>
class VolumeTween : public RatioTween<VolumeTween<T>, T> {
 public:
  VolumeTween(Ref<T> start, float end, float time) : RatioTween<VolumeTween<T>, T>(time), start_(start), end_(end) {}

 private:
  friend class RatioTween<VolumeTween<T>, T>;
  T* Resolve() const { return start_.get(); }
  void ReadStart(T& source) { beg_ = ReadVolume(source); }
  bool Reached(T& source, float) const { return std::abs(end_ - ReadVolume(source)) <= 0.01f; }
  void Write(T& source, float ratio) const { WriteVolume(source, Lerp(beg_, end_, ratio)); }

  Ref<T> start_;
  float end_;
  float beg_ = 0.f;
};

}  // namespace sb
