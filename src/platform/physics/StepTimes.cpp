#include "platform/physics/StepTimes.h"

#include <algorithm>
#include <cmath>

namespace sb {
namespace {

constexpr double kLowest = 0.1;  // µs: the lower edge of bin 0
const double kGrowth = std::log(1.02);

int BinOf(double micros) { return micros <= kLowest ? 0 : int(std::log(micros / kLowest) / kGrowth); }

double UpperEdge(int bin) { return kLowest * std::exp(kGrowth * (bin + 1)); }

}  // namespace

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
    if (seen >= std::max<uint64_t>(wanted, 1)) return std::min(UpperEdge(bin), max_);
  }
  return max_;
}

}  // namespace sb
