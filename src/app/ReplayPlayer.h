#pragma once
// Plays a recorded run back: sets the recorded framebuffer size, pushes each input event into the
// world's Input before the frame it was routed in (so it is routed in that same frame), and checks
// each second's state against the recorded hash. The first second that differs ends the check and
// is reported with what differs.
#include <optional>
#include <string>

#include "app/ReplayLog.h"

namespace sb {

class ReplayPlayer {
 public:
  ReplayPlayer(ReplayLog log, World& world);
  // Between frames: the framebuffer size and the events of the frame about to run.
  void BeforeFrame();
  // Compares a second's state with the recording; false at the first difference.
  bool Check(const ReplayHash& now);
  const ReplayLog& log() const { return log_; }
  bool diverged() const { return bool(difference_); }
  int checked() const { return checked_; }
  // "second 12 differs: score 120 (recorded 118)", or empty.
  const std::string& difference() const { return difference_ ? *difference_ : empty_; }

 private:
  ReplayLog log_;
  World& world_;
  std::size_t nextEvent_ = 0;
  int checked_ = 0;
  std::optional<std::string> difference_;
  std::string empty_;
};

}  // namespace sb
