#pragma once
// A mono sound being synthesised: float samples at 44.1 kHz, roughly -1..1.
#include <functional>
#include <vector>

namespace sb::gen {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;

class Signal {
 public:
  explicit Signal(float seconds);
  // Exactly `count` samples of silence (a loop whose length must be a whole number of beats).
  static Signal OfSamples(std::size_t count);

  float seconds() const { return float(samples_.size()) / kSampleRate; }
  std::size_t size() const { return samples_.size(); }
  float& operator[](std::size_t i) { return samples_[i]; }
  float operator[](std::size_t i) const { return samples_[i]; }
  const std::vector<float>& samples() const { return samples_; }

  // Adds `other` scaled by `gain`, starting `at` seconds in; what runs past the end is cut.
  void Mix(const Signal& other, float at = 0.f, float gain = 1.f);
  // Multiplies every sample by f(t), t in seconds.
  void Shape(const std::function<float(float)>& f);
  // Scales so the loudest sample is `peak` (silence stays silence).
  void Normalize(float peak);

 private:
  std::vector<float> samples_;
};

// Envelopes: attack linearly to 1 in `attack` s, then decay exponentially with time constant `decay`.
float Percussive(float t, float attack, float decay);
// A smooth hump over `length` seconds (a raised sine), 0 outside.
float Hump(float t, float length);

}  // namespace sb::gen
