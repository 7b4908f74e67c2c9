/*
 * Sorts durations into logarithmic bins as they arrive and answers percentiles by walking the bins
 * up from the shortest.
 */
#include "platform/physics/StepTimes.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace sb {
namespace {

constexpr double kLowest = 0.1;  // µs: the lower edge of bin 0
const double kGrowth = std::log(1.02);

// 1 µs gives log(10) / log(1.02) = 116.3, so bin 116, whose upper edge is about 1.014 µs.
int BinOf(double micros) { return micros <= kLowest ? 0 : int(std::log(micros / kLowest) / kGrowth); }

double UpperEdge(int bin) { return kLowest * std::exp(kGrowth * (bin + 1)); }

}  // namespace

double StepTimes::ThreadMicros() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
#endif
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void StepTimes::Add(double micros) {
  bins_[std::clamp(BinOf(micros), 0, kBins - 1)]++;
  ++count_;
  max_ = std::max(max_, micros);
}

double StepTimes::Percentile(double fraction) const {
  if (count_ == 0) return 0;
  auto wanted = uint64_t(std::ceil(std::clamp(fraction, 0.0, 1.0) * double(count_)));
  uint64_t seen = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    seen += bins_[bin];
    // At least one step must be seen, or fraction 0 would stop at an empty bin 0. The cap keeps a
    // bin's edge from exceeding the longest step.
    if (seen >= std::max<uint64_t>(wanted, 1)) return std::min(UpperEdge(bin), max_);
  }
  return max_;
}

}  // namespace sb
