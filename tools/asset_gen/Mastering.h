#pragma once
// The last steps every generated sound goes through, so that the whole set plays at one loudness
// and never clicks or clips: edge fades, levelling by loudness, and a peak limiter.
#include "Signal.h"

namespace sb::gen {

struct MasterTarget {
  // Loudest 400 ms window, LUFS. Clips played at volume 1 sit here; one played quieter by the game
  // (plops at 0.3, the falling patter at 0.02) is authored louder through `boost`. A recorded
  // session of play with crash screens and menus between runs, the music under it, measures about
  // 0.6 LU below this (-19.6 LUFS integrated, -4.1 dBTP); a minute of steady cutting with the music
  // (play_minute.py) 1.3 LU above it (-17.7 LUFS, -1.2 dBTP).
  float loudness = -19.0f;
  float boost = 0.f;             // LU above `loudness`
  float truePeakCeiling = -2.f;  // dBTP; the session's own limit is -1 dBTP, mixing adds a little
};

class Mastering {
 public:
  // Fades both ends, levels to the target and limits the peaks; returns the finished signal.
  static Signal Finish(Signal s, const MasterTarget& target);
  // A loop: brought to the target as integrated loudness (it plays on, unlike a one-shot) with its
  // peaks limited under `peakCeiling` (dBTP; music that plays under the effects must leave their
  // peaks room), and no fades: its ends join.
  static Signal FinishLoop(Signal s, const MasterTarget& target, float peakCeiling);
  // Raised-cosine fades over `in` and `out` seconds at the start and end.
  static void FadeEdges(Signal& s, float in, float out);
  // A look-ahead limiter: gain drops ahead of every sample that would pass `ceiling` (linear)
  // and recovers smoothly; `release` in seconds.
  static void Limit(Signal& s, float ceiling, float release = 0.04f);
};

}  // namespace sb::gen
