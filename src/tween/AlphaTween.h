#pragma once
// The fades (alphaToZero, alphaToOne, alphaToZeroRaw, fromAlphaToAlpha and their text and sprite
// twins): the ratio law on alpha alone. Red, green and blue are read from the target at every step,
// so a colour change made elsewhere during a fade survives it.
#include <cmath>

#include "tween/RatioTween.h"
#include "tween/TweenTargets.h"

namespace sb {

// When a fade has arrived: at or below its goal, at or above it, or within 0.01 of it.
enum class AlphaEnd { AtOrBelow, AtOrAbove, Near };

template <ColorTarget T>
class AlphaTween : public RatioTween<AlphaTween<T>, T> {
 public:
  AlphaTween(Ref<T> s, float goal, AlphaEnd end, float time)
      : RatioTween<AlphaTween<T>, T>(time), s_(s), goal_(goal), end_(end) {}

 private:
  friend class RatioTween<AlphaTween<T>, T>;
  T* Resolve() const { return s_.get(); }
  void ReadStart(T& s) { startAlpha_ = ReadColor(s).a; }
  bool Reached(T& s, float) const {
    float a = ReadColor(s).a;
    switch (end_) {
      case AlphaEnd::AtOrBelow:
        return a <= goal_;
      case AlphaEnd::AtOrAbove:
        return a >= goal_;
      case AlphaEnd::Near:
        return std::abs(a - goal_) <= 0.01f;
    }
    return true;
  }
  void Write(T& s, float ratio) const {
    Color c = ReadColor(s);
    c.a = Lerp(startAlpha_, goal_, ratio);
    WriteColor(s, c);
  }

  Ref<T> s_;
  float goal_;
  AlphaEnd end_;
  float startAlpha_ = 0.f;
};

}  // namespace sb
