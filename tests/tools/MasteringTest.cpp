/*
 * Runs the limiter and the whole mastering chain on synthetic tones and measures the results with
 * Loudness. SineWithSpike() supplies a steady 440 Hz tone with one sample overwritten, so a test
 * can set the average level and the peak separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Loudness.h"
#include "Mastering.h"

namespace sb::gen {
namespace {

Signal SineWithSpike(float seconds, float amplitude, float spike, float at) {
  Signal s(seconds);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2.f * kPi * 440.f * float(i) / kSampleRate);
  s[std::size_t(at * kSampleRate)] = spike;
  return s;
}

TEST(MasteringTest, LimiterHoldsTheCeilingAndLeavesTheRestAlone) {
  Signal s = SineWithSpike(1.f, 0.3f, 2.f, 0.5f);
  Signal before = s;
  Mastering::Limit(s, 0.5f);
  float loudest = 0.f;
  for (float v : s.samples()) loudest = std::max(loudest, std::abs(v));
  EXPECT_LE(loudest, 0.5f + 1e-6f);
  // Both probes lie 0.4 s from the spike, where the 0.3 tone is under the 0.5 ceiling, so the gain
  // has to be exactly one there.
  for (float t : {0.1f, 0.9f}) EXPECT_FLOAT_EQ(s[std::size_t(t * kSampleRate)], before[std::size_t(t * kSampleRate)]);
  // The gain comes down ahead of the spike, not on it.
  std::size_t early = std::size_t(0.499f * kSampleRate);
  EXPECT_LT(std::abs(s[early]), std::abs(before[early]) + 1e-6f);
}

TEST(MasteringTest, FinishLevelsToTheTargetUnderTheCeilingWithSilentEdges) {
  struct Case {
    float amplitude, spike, boost;
  };
  // A spike of 0 leaves the tone whole: 0.3 s is 132 full cycles of 440 Hz, a zero crossing
  // anyway.
  for (Case c : {Case{0.05f, 0.f, 0.f}, Case{0.9f, 0.f, 0.f}, Case{0.1f, 1.f, 0.f}, Case{0.1f, 0.f, 6.f}}) {
    MasterTarget target{.loudness = -20.f, .boost = c.boost, .truePeakCeiling = -1.5f};
    Signal s = Mastering::Finish(SineWithSpike(0.6f, c.amplitude, c.spike, 0.3f), target);
    EXPECT_NEAR(Loudness::MomentaryMax(s.samples(), kSampleRate), -20.0 + c.boost, 0.3) << c.amplitude;
    EXPECT_LE(20.0 * std::log10(Loudness::TruePeak(s.samples())), -1.5 + 1e-3) << c.amplitude;
    EXPECT_EQ(s[0], 0.f);
    EXPECT_LT(std::abs(s[s.size() - 1]), 1e-4f);
  }
}

TEST(MasteringTest, SilenceStaysSilence) {
  // Silence has no finite loudness to level from; a NaN from the gain would fail the comparison
  // with zero.
  Signal s = Mastering::Finish(Signal(0.2f), MasterTarget{});
  for (float v : s.samples()) EXPECT_EQ(v, 0.f);
}

}  // namespace
}  // namespace sb::gen
