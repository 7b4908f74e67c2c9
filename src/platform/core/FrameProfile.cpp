/*
 * Folds phase times into totals, maxima and last-frame values, and keeps whole-frame times for
 * percentiles. A phase is one index into five parallel vectors, so AddPhase must grow them
 * together. Times stay in clock units until an accessor converts them to microseconds.
 */
#include "platform/core/FrameProfile.h"

#include <algorithm>
#include <cmath>

namespace sb {
namespace {
double Micros(FrameProfile::Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }
}  // namespace

FrameProfile::FrameProfile() { frameTimes_.reserve(kKeptFrames); }

int FrameProfile::AddPhase(const std::string& name) {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it != names_.end()) return int(it - names_.begin());
  names_.push_back(name);
  current_.emplace_back();
  last_.emplace_back();
  total_.emplace_back();
  max_.emplace_back();
  return int(names_.size() - 1);
}

void FrameProfile::EndFrame(Clock::duration frameTime) {
  for (std::size_t i = 0; i < current_.size(); ++i) {
    total_[i] += current_[i];
    max_[i] = std::max(max_[i], current_[i]);
    last_[i] = current_[i];
    current_[i] = {};
  }
  // Once the ring is full, frames_ % kKeptFrames names the oldest slot: with 65536 frames closed,
  // the next one overwrites slot 0. This is why frames_ is raised only afterwards.
  if (frameTimes_.size() < kKeptFrames)
    frameTimes_.push_back(frameTime);
  else
    frameTimes_[frames_ % kKeptFrames] = frameTime;
  frameMax_ = std::max(frameMax_, frameTime);
  ++frames_;
}

std::vector<FrameProfile::PhaseFigures> FrameProfile::phases() const {
  std::vector<PhaseFigures> out;
  for (std::size_t i = 0; i < names_.size(); ++i)
    out.push_back({names_[i], frames_ ? Micros(total_[i]) / double(frames_) : 0.0, Micros(max_[i])});
  return out;
}

double FrameProfile::FramePercentileMicros(double fraction) const {
  if (frameTimes_.empty()) return 0;
  // nth_element reorders its input, so it gets a copy and the ring keeps its order.
  std::vector<Clock::duration> sorted = frameTimes_;
  // With 101 frames, a fraction of 0.95 picks rank 0.95 * 100 = 95.
  std::size_t rank = std::size_t(std::lround(std::clamp(fraction, 0.0, 1.0) * double(sorted.size() - 1)));
  std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(rank), sorted.end());
  return Micros(sorted[rank]);
}

double FrameProfile::lastMicros(std::size_t phase) const { return Micros(last_[phase]); }

double FrameProfile::frameMaxMicros() const { return Micros(frameMax_); }

}  // namespace sb
