#pragma once
// A second-order filter (the usual audio-cookbook forms) whose centre can move while it runs.
namespace sb::gen {

class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, float hz, float q);
  void Tune(float hz, float q);
  float Process(float x);

 private:
  Kind kind_;
  float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace sb::gen
