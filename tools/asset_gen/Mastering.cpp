#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "Loudness.h"

namespace sb::gen {
namespace {

float FromDb(float db) { return std::pow(10.f, db / 20.f); }

void Scale(Signal& s, float gain) {
  s.Shape([gain](float) { return gain; });
}

}  // namespace

void Mastering::FadeEdges(Signal& s, float in, float out) {
  const std::size_t n = s.size();
  const std::size_t fadeIn = std::min(n / 2, std::size_t(in * kSampleRate));
  const std::size_t fadeOut = std::min(n / 2, std::size_t(out * kSampleRate));
  for (std::size_t i = 0; i < fadeIn; ++i) s[i] *= 0.5f - 0.5f * std::cos(kPi * float(i) / float(fadeIn));
  for (std::size_t i = 0; i < fadeOut; ++i) s[n - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * float(i) / float(fadeOut));
}

void Mastering::Limit(Signal& s, float ceiling, float release) {
  const std::size_t n = s.size();
  const std::size_t ahead = kSampleRate / 500;  // 2 ms: the gain is already down when the peak comes
  // Gain each sample needs on its own, then the least of it over the look-ahead window ...
  std::vector<float> need(n);
  for (std::size_t i = 0; i < n; ++i) need[i] = std::min(1.f, ceiling / std::max(std::abs(s[i]), 1e-9f));
  std::vector<float> gain(n);
  std::deque<std::size_t> window;  // indexes of increasing need: a sliding minimum
  for (std::size_t i = 0; i < n + ahead; ++i) {
    if (i < n) {
      while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
      window.push_back(i);
    }
    if (i < ahead) continue;
    std::size_t at = i - ahead;
    while (window.front() + 2 * ahead < i) window.pop_front();
    gain[at] = need[window.front()];
  }
  // ... smoothed: a falling gain is ramped over the look-ahead, a rising one recovers slowly.
  const float down = 1.f / float(ahead), up = 1.f / (release * kSampleRate);
  float g = 1.f;
  for (std::size_t i = 0; i < n; ++i) {
    g = gain[i] < g ? std::max(gain[i], g - down) : std::min(gain[i], g + up);
    gain[i] = g;
  }
  // A backward pass so that each drop starts early enough to be reached by its peak.
  for (std::size_t i = n; i-- > 1;) gain[i - 1] = std::min(gain[i - 1], gain[i] + down);
  for (std::size_t i = 0; i < n; ++i) s[i] *= gain[i];
}

Signal Mastering::Finish(Signal s, const MasterTarget& target) {
  FadeEdges(s, 0.001f, 0.008f);
  const float ceiling = FromDb(target.truePeakCeiling);
  // Level, limit what passes the ceiling, and level again: a sound whose loudness sits in sharp
  // transients converges in a few rounds, with only its few loudest milliseconds held down.
  // The limiter works on samples; true peaks between them can be a little higher, so it limits a
  // little lower and a last trim takes off whatever is still above.
  for (int pass = 0; pass < 10; ++pass) {
    double loudness = Loudness::MomentaryMax(s.samples(), kSampleRate);
    if (!std::isfinite(loudness)) return s;
    Scale(s, FromDb(target.loudness + target.boost - float(loudness)));
    if (Loudness::TruePeak(s.samples()) <= ceiling) break;
    Limit(s, ceiling * 0.94f);
  }
  double peak = Loudness::TruePeak(s.samples());
  if (peak > ceiling) Scale(s, float(ceiling / peak) * 0.999f);
  FadeEdges(s, 0.f, 0.002f);  // the limiter may have lifted the very end
  return s;
}

Signal Mastering::FinishLoop(Signal s, const MasterTarget& target, float peakCeiling) {
  const std::size_t n = s.size();
  const float ceiling = FromDb(std::min(peakCeiling, target.truePeakCeiling));
  for (int pass = 0; pass < 10; ++pass) {
    double loudness = Loudness::Integrated(s.samples(), kSampleRate);
    if (!std::isfinite(loudness)) return s;
    Scale(s, FromDb(target.loudness + target.boost - float(loudness)));
    if (Loudness::TruePeak(s.samples()) <= ceiling) break;
    // Limited as three copies end to end, the middle one kept: each end sees the other across
    // the seam, so the gain runs on through it as through any other sample.
    Signal three = Signal::OfSamples(3 * n);
    for (std::size_t i = 0; i < 3 * n; ++i) three[i] = s[i % n];
    Limit(three, ceiling * 0.94f, 0.08f);
    for (std::size_t i = 0; i < n; ++i) s[i] = three[n + i];
  }
  double peak = Loudness::TruePeak(s.samples());
  if (peak > ceiling) Scale(s, float(ceiling / peak) * 0.999f);
  return s;
}

}  // namespace sb::gen
