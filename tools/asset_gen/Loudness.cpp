#include "Loudness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sb::gen {
namespace {

constexpr double kPiD = 3.14159265358979323846;

// One biquad in double precision, direct form I.
struct Stage {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Process(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The two K-weighting stages, designed for any sample rate from the analogue prototypes whose
// 48 kHz forms the standard tabulates (shelf: 1681.97 Hz, +4 dB, Q 0.7072; high pass: 38.14 Hz, Q 0.5003).
std::array<Stage, 2> KFilter(int sampleRate) {
  const double fs = sampleRate;
  double k = std::tan(kPiD * 1681.974450955533 / fs);
  double vh = std::pow(10.0, 3.999843853973347 / 20.0);
  double vb = std::pow(vh, 0.4996667741545416);
  double q = 0.7071752369554196;
  double a0 = 1.0 + k / q + k * k;
  Stage shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
              2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  k = std::tan(kPiD * 38.13547087602444 / fs);
  q = 0.5003270373238773;
  a0 = 1.0 + k / q + k * k;
  Stage high{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  return {shelf, high};
}

double Lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -INFINITY; }

// Mean K-weighted power (summed over channels) of each 400 ms block, stepped by 100 ms. A signal
// shorter than one block counts as one block padded with silence.
std::vector<double> BlockPowers(const std::vector<std::vector<double>>& weighted, int sampleRate) {
  const std::size_t block = std::size_t(sampleRate) * 4 / 10, step = block / 4;
  const std::size_t n = weighted.empty() ? 0 : weighted[0].size();
  std::vector<double> powers;
  for (std::size_t start = 0; start == 0 || start + block <= n; start += step) {
    double sum = 0;
    for (const auto& ch : weighted)
      for (std::size_t i = start; i < std::min(start + block, n); ++i) sum += ch[i] * ch[i];
    powers.push_back(sum / double(block));
    if (n < block) break;
  }
  return powers;
}

double Gated(const std::vector<double>& powers) {
  auto meanAbove = [&](double threshold) {
    double sum = 0;
    int count = 0;
    for (double p : powers)
      if (Lufs(p) > threshold) sum += p, ++count;
    return count ? sum / count : 0.0;
  };
  double ungated = meanAbove(-70.0);
  if (ungated <= 0) return -INFINITY;
  return Lufs(meanAbove(Lufs(ungated) - 10.0));
}

// A 4x interpolator: 48 taps per phase of a Kaiser-windowed sinc (about 80 dB of stop band).
std::array<std::vector<double>, 4> InterpolatorPhases() {
  constexpr int kTaps = 48, kFactor = 4;
  constexpr double kBeta = 8.0;
  auto bessel0 = [](double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 30; ++k) term *= (x / (2 * k)) * (x / (2 * k)), sum += term;
    return sum;
  };
  std::array<std::vector<double>, 4> phases;
  const int length = kTaps * kFactor;
  for (int i = 0; i < length; ++i) {
    double t = (i - (length - 1) / 2.0) / kFactor;  // in input samples
    double sinc = t == 0 ? 1.0 : std::sin(kPiD * t) / (kPiD * t);
    double r = 2.0 * i / (length - 1) - 1.0;
    double window = bessel0(kBeta * std::sqrt(std::max(0.0, 1 - r * r))) / bessel0(kBeta);
    phases[std::size_t(i % kFactor)].push_back(sinc * window);
  }
  return phases;
}

double Db(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -INFINITY; }

}  // namespace

std::vector<double> Loudness::KWeighted(const std::vector<float>& mono, int sampleRate) {
  auto stages = KFilter(sampleRate);
  std::vector<double> out(mono.size());
  for (std::size_t i = 0; i < mono.size(); ++i) out[i] = stages[1].Process(stages[0].Process(mono[i]));
  return out;
}

double Loudness::TruePeak(const std::vector<float>& mono) {
  static const auto phases = InterpolatorPhases();
  const int taps = int(phases[0].size());
  double peak = 0;
  const int n = int(mono.size());
  // Every output position between input samples (and half a filter past both ends, where a
  // sound cut short rings).
  for (int i = -taps / 2; i < n + taps / 2; ++i) {
    for (const auto& phase : phases) {
      double sum = 0;
      for (int k = 0; k < taps; ++k) {
        int j = i - k + taps / 2;
        if (j >= 0 && j < n) sum += phase[std::size_t(k)] * mono[std::size_t(j)];
      }
      peak = std::max(peak, std::abs(sum));
    }
  }
  for (float s : mono) peak = std::max(peak, double(std::abs(s)));
  return peak;
}

double Loudness::MomentaryMax(const std::vector<float>& mono, int sampleRate) {
  std::vector<std::vector<double>> weighted{KWeighted(mono, sampleRate)};
  double best = 0;
  for (double p : BlockPowers(weighted, sampleRate)) best = std::max(best, p);
  return Lufs(best);
}

double Loudness::Integrated(const std::vector<float>& mono, int sampleRate) {
  if (mono.empty()) return -INFINITY;
  std::vector<std::vector<double>> weighted{KWeighted(mono, sampleRate)};
  return Gated(BlockPowers(weighted, sampleRate));
}

LoudnessReport Loudness::Measure(const std::vector<std::vector<float>>& channels, int sampleRate) {
  LoudnessReport r;
  if (channels.empty() || channels[0].empty()) return r;
  std::vector<std::vector<double>> weighted;
  double samplePeak = 0, truePeak = 0;
  for (const auto& ch : channels) {
    weighted.push_back(KWeighted(ch, sampleRate));
    for (float s : ch) samplePeak = std::max(samplePeak, double(std::abs(s)));
    truePeak = std::max(truePeak, TruePeak(ch));
  }
  std::vector<double> powers = BlockPowers(weighted, sampleRate);
  r.integrated = Gated(powers);
  r.momentaryMax = Lufs(*std::max_element(powers.begin(), powers.end()));
  r.truePeak = Db(truePeak);
  r.samplePeak = Db(samplePeak);
  r.seconds = double(channels[0].size()) / sampleRate;
  return r;
}

}  // namespace sb::gen
