#pragma once
// Loudness and peak of a sound as broadcast and game-audio practice measures them (ITU-R BS.1770):
// K-weighted power in 400 ms blocks with 75 % overlap, gated at -70 LUFS and 10 LU below the
// ungated level; true peak from the signal oversampled 4x.
#include <cmath>
#include <vector>

namespace sb::gen {

struct LoudnessReport {
  double integrated = -INFINITY;    // LUFS; -inf when every block is gated out
  double momentaryMax = -INFINITY;  // LUFS, loudest 400 ms window (short clips are padded with silence)
  double truePeak = -INFINITY;      // dBTP
  double samplePeak = -INFINITY;    // dBFS
  double seconds = 0.0;
};

class Loudness {
 public:
  // `channels` holds one vector per channel, all of the same length; channels weigh alike (no
  // surround channels here). A mono clip is one channel, not dual mono.
  static LoudnessReport Measure(const std::vector<std::vector<float>>& channels, int sampleRate);
  static LoudnessReport Measure(const std::vector<float>& mono, int sampleRate) {
    return Measure(std::vector<std::vector<float>>{mono}, sampleRate);
  }
  // The loudest 400 ms window only (what the generator levels clips by).
  static double MomentaryMax(const std::vector<float>& mono, int sampleRate);
  // The integrated loudness only (what the generator levels loops by), without the true peak's cost.
  static double Integrated(const std::vector<float>& mono, int sampleRate);
  // Largest magnitude of the signal reconstructed between its samples, as a linear factor.
  static double TruePeak(const std::vector<float>& mono);
  // K-weighted copy of the signal (the high shelf then the high pass of BS.1770).
  static std::vector<double> KWeighted(const std::vector<float>& mono, int sampleRate);
};

}  // namespace sb::gen
