#pragma once
// The durations of the physics steps of a run, kept as a histogram with 2 % wide bins so that
// recording allocates nothing and the median and the 99th percentile can be read at the end.
// Steps are timed in the thread's CPU time: on a busy machine a step the scheduler interrupted
// would otherwise show the other programs' time as its own (whole milliseconds at a time).
#include <array>
#include <cstdint>

namespace sb {

class StepTimes {
 public:
  // The calling thread's CPU time in µs (wall time where the system has no such clock).
  static double ThreadMicros();

  void Add(double micros);
  uint64_t count() const { return count_; }
  double max() const { return max_; }
  // The duration below which `fraction` (0..1) of the steps lie, within a bin's width.
  double Percentile(double fraction) const;

 private:
  static constexpr int kBins = 1000;  // 0.1 µs up to about 40 s

  std::array<uint64_t, kBins> bins_{};
  uint64_t count_ = 0;
  double max_ = 0;
};

}  // namespace sb
