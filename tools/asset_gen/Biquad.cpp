/*
 * Filters a signal one sample at a time; Tune replaces only the coefficients, so the history
 * carries on through a change of centre.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

#include "Signal.h"

namespace sb::gen {

Biquad::Biquad(Kind kind, float hz, float q) : kind_(kind) { Tune(hz, q); }

void Biquad::Tune(float hz, float q) {
  // The clamp keeps w between 0 and 0.9 pi, where the sine is positive.
  float w = 2.f * kPi * std::clamp(hz, 10.f, kSampleRate * 0.45f) / kSampleRate;
  float alpha = std::sin(w) / (2.f * q);
  float c = std::cos(w);
  float a0 = 1.f + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = (1.f - c) / 2.f, b1_ = 1.f - c, b2_ = b0_;
      break;
    case Kind::HighPass:
      b0_ = (1.f + c) / 2.f, b1_ = -(1.f + c), b2_ = b0_;
      break;
    case Kind::BandPass:
      b0_ = alpha, b1_ = 0.f, b2_ = -alpha;
      break;
  }
  b0_ /= a0, b1_ /= a0, b2_ /= a0;
  a1_ = -2.f * c / a0;
  a2_ = (1.f - alpha) / a0;
}

float Biquad::Process(float x) {
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // Older slots are filled first, or x1_ and y1_ would be lost.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return y;
}

}  // namespace sb::gen
