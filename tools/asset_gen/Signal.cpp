#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace sb::gen {

Signal::Signal(float seconds) : samples_(std::size_t(std::max(seconds, 0.f) * kSampleRate), 0.f) {}

Signal Signal::OfSamples(std::size_t count) {
  Signal s(0.f);
  s.samples_.assign(count, 0.f);
  return s;
}

void Signal::Mix(const Signal& other, float at, float gain) {
  std::size_t start = std::size_t(std::max(at, 0.f) * kSampleRate);
  for (std::size_t i = 0; i < other.size() && start + i < size(); ++i) samples_[start + i] += gain * other[i];
}

void Signal::Shape(const std::function<float(float)>& f) {
  for (std::size_t i = 0; i < size(); ++i) samples_[i] *= f(float(i) / kSampleRate);
}

void Signal::Normalize(float peak) {
  float loudest = 0.f;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  // Dividing by a peak of zero would turn a silent buffer into NaN.
  if (loudest > 0.f)
    for (float& s : samples_) s *= peak / loudest;
}

float Percussive(float t, float attack, float decay) {
  if (t < 0.f) return 0.f;
  if (t < attack) return t / attack;
  // The decay counts from the end of the attack, so both branches meet at 1.
  return std::exp(-(t - attack) / decay);
}

float Hump(float t, float length) {
  if (t < 0.f || t > length) return 0.f;
  return 0.5f - 0.5f * std::cos(2.f * kPi * t / length);
}

}  // namespace sb::gen
