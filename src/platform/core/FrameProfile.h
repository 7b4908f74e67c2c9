#pragma once
// Where a frame's time goes: each phase's time summed over a frame, folded into a mean and a maximum
// per frame when the frame ends, and the whole frame's times for percentiles. Phases are named
// before the first frame; timing a phase then costs two clock reads and allocates nothing.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sb {

class FrameProfile {
 public:
  using Clock = std::chrono::steady_clock;
  // Frames kept for the percentiles; older ones give way so a long session stays bounded.
  static constexpr std::size_t kKeptFrames = 1 << 16;

  FrameProfile();
  // Returns the phase's index; a name given twice gives the same index.
  int AddPhase(const std::string& name);
  void Add(int phase, Clock::duration spent) { current_[std::size_t(phase)] += spent; }
  // Closes a frame that took `frameTime` in all (its phases as added since the last call).
  void EndFrame(Clock::duration frameTime);

  struct PhaseFigures {
    std::string name;
    double meanMicros = 0;
    double maxMicros = 0;
  };
  std::vector<PhaseFigures> phases() const;
  // The phases one by one without building a list (a live display reads these every frame).
  std::size_t phaseCount() const { return names_.size(); }
  const std::string& phaseName(std::size_t phase) const { return names_[phase]; }
  // The phase's time in the last closed frame, in µs.
  double lastMicros(std::size_t phase) const;
  uint64_t frames() const { return frames_; }
  // The frame time below which `fraction` (0..1) of the kept frames lie, in µs.
  double FramePercentileMicros(double fraction) const;
  double frameMaxMicros() const;

 private:
  std::vector<std::string> names_;
  std::vector<Clock::duration> current_, last_, total_, max_;
  std::vector<Clock::duration> frameTimes_;  // a ring of the last kKeptFrames frames
  Clock::duration frameMax_{};
  uint64_t frames_ = 0;
};

// Adds the time from its construction to its end to one phase.
class ProfileScope {
 public:
  ProfileScope(FrameProfile& profile, int phase)
      : profile_(profile), phase_(phase), start_(FrameProfile::Clock::now()) {}
  ~ProfileScope() { profile_.Add(phase_, FrameProfile::Clock::now() - start_); }
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  FrameProfile& profile_;
  int phase_;
  FrameProfile::Clock::time_point start_;
};

}  // namespace sb
