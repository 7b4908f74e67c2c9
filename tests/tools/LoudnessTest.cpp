#include <gtest/gtest.h>

#include <cmath>

#include "Loudness.h"

namespace sb::gen {
namespace {

constexpr int kRate = 44100;
constexpr double kPiD = 3.14159265358979323846;

std::vector<float> Sine(double hz, double seconds, double amplitude, double phase = 0.0) {
  std::vector<float> s(std::size_t(seconds * kRate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = float(amplitude * std::sin(2 * kPiD * hz * double(i) / kRate + phase));
  return s;
}

// The same with 10 ms fades, so that no edge rings past the tone's own peak.
std::vector<float> FadedSine(double hz, double seconds, double amplitude, double phase) {
  std::vector<float> s = Sine(hz, seconds, amplitude, phase);
  const std::size_t fade = kRate / 100;
  for (std::size_t i = 0; i < fade; ++i) {
    float g = float(i) / float(fade);
    s[i] *= g, s[s.size() - 1 - i] *= g;
  }
  return s;
}

TEST(LoudnessTest, FullScaleToneAtOneKilohertzReadsMinusThreeLufs) {
  // The calibration of BS.1770: a 0 dBFS sine at 997 Hz in one channel is -3.01 LUFS.
  LoudnessReport r = Loudness::Measure(Sine(997, 5, 1.0), kRate);
  EXPECT_NEAR(r.integrated, -3.01, 0.05);
  EXPECT_NEAR(r.momentaryMax, -3.01, 0.05);
  EXPECT_NEAR(r.seconds, 5.0, 1e-3);
}

TEST(LoudnessTest, KWeightingCutsTheBassAndLiftsTheTreble) {
  double low = Loudness::Measure(Sine(40, 3, 0.5), kRate).integrated;
  double mid = Loudness::Measure(Sine(997, 3, 0.5), kRate).integrated;
  double high = Loudness::Measure(Sine(8000, 3, 0.5), kRate).integrated;
  EXPECT_LT(low, mid - 0.5);
  EXPECT_GT(high, mid + 3.0);
}

TEST(LoudnessTest, GatesLeaveOutSilenceAndQuietStretches) {
  std::vector<float> tone = Sine(997, 4, 0.1);  // -20 dBFS: -23 LUFS
  std::vector<float> withSilence = tone, withWhisper = tone;
  withSilence.resize(tone.size() * 2, 0.f);
  std::vector<float> whisper = Sine(997, 4, 0.001);  // 40 dB down: below the relative gate
  withWhisper.insert(withWhisper.end(), whisper.begin(), whisper.end());
  double alone = Loudness::Measure(tone, kRate).integrated;
  EXPECT_NEAR(alone, -23.01, 0.05);
  // The blocks astride the tone's end are partly silent and still pass the gate: a little lower,
  // where counting the silence would read 3 dB lower.
  EXPECT_NEAR(Loudness::Measure(withSilence, kRate).integrated, alone - 0.15, 0.1);
  EXPECT_NEAR(Loudness::Measure(withWhisper, kRate).integrated, alone - 0.15, 0.1);
  EXPECT_EQ(Loudness::Measure(std::vector<float>(kRate, 0.f), kRate).integrated, -INFINITY);
}

TEST(LoudnessTest, ShortClipCountsAsOneBlockPaddedWithSilence) {
  // 100 ms of tone in a 400 ms block: a quarter of the power, 6 dB down.
  EXPECT_NEAR(Loudness::MomentaryMax(Sine(997, 0.1, 1.0), kRate), -3.01 - 6.02, 0.1);
}

TEST(LoudnessTest, TruePeakFindsWhatFallsBetweenSamples) {
  struct Case {
    double hz, phase, expected;
  };
  // A quarter-rate sine sampled 45 degrees off its crests shows samples of 0.707 only.
  for (Case c : {Case{kRate / 4.0, kPiD / 4, 1.0}, Case{997, 0.0, 1.0}, Case{kRate / 8.0, kPiD / 8, 1.0}}) {
    std::vector<float> s = FadedSine(c.hz, 0.5, 1.0, c.phase);
    EXPECT_NEAR(Loudness::TruePeak(s), c.expected, 0.03) << c.hz;
  }
  LoudnessReport r = Loudness::Measure(FadedSine(kRate / 4.0, 0.5, 0.5, kPiD / 4), kRate);
  EXPECT_NEAR(r.samplePeak, -6.02 - 3.01, 0.05);
  EXPECT_NEAR(r.truePeak, -6.02, 0.25);  // a 48-tap interpolator reads a little low this near Nyquist
}

}  // namespace
}  // namespace sb::gen
