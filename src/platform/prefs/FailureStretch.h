#pragma once
// When to write about an operation that fails again and again (a save while another process holds
// the lock): once when failures start, once when they are over. Failures and successes that
// alternate, as they do when two copies of the game share one file, are one stretch; it is over
// once an attempt has worked and no failure has come for kCalm.
#include <chrono>
#include <optional>

namespace sb {

class FailureStretch {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kCalm = std::chrono::seconds(10);

  struct Summary {
    int failures;
    double seconds;  // from the first failure to the last
  };

  // True when this failure starts a stretch: the caller warns. Any stretch that was already over
  // is returned through `ended`, to be reported first.
  bool Fail(Clock::time_point now, std::optional<Summary>* ended = nullptr) {
    std::optional<Summary> over = EndIfCalm(now);
    if (ended) *ended = over;
    lastFailure_ = now;
    succeededSince_ = false;
    if (failing_) {
      ++failures_;
      return false;
    }
    failing_ = true;
    failures_ = 1;
    firstFailure_ = now;
    return true;
  }

  // The stretch this success shows to be over, if any: the caller says that it works again.
  std::optional<Summary> Succeed(Clock::time_point now) {
    succeededSince_ = failing_;
    return EndIfCalm(now);
  }

  // Ends a stretch at once (the last attempt before closing worked).
  std::optional<Summary> End() {
    if (!failing_) return std::nullopt;
    failing_ = false;
    return Summary{failures_, std::chrono::duration<double>(lastFailure_ - firstFailure_).count()};
  }

 private:
  std::optional<Summary> EndIfCalm(Clock::time_point now) {
    if (!failing_ || !succeededSince_ || now - lastFailure_ < kCalm) return std::nullopt;
    return End();
  }

  bool failing_ = false;
  bool succeededSince_ = false;
  int failures_ = 0;
  Clock::time_point firstFailure_{}, lastFailure_{};
};

}  // namespace sb
