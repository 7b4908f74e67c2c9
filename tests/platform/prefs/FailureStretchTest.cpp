// When a failing save is written about: once as failures start, once when saving has worked and
// no failure has come for a while.
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/FailureStretch.h"

namespace sb {
namespace {

using Clock = FailureStretch::Clock;

TEST(FailureStretch, AlternatingFailuresAreOneStretchThatEndsOnceItStaysCalm) {
  // At second t: a failure ('F') or a success ('S'); what the caller is told to write.
  struct Step {
    int t;
    char event;
    bool warn;
    int endedWith;  // failures in the stretch reported as over, 0 for none
  };
  // One step a line.
  // clang-format off
  const Step steps[] = {
      {0, 'S', false, 0},
      {1, 'F', true, 0},
      {1, 'S', false, 0},
      {2, 'F', false, 0},
      {3, 'S', false, 0},
      {4, 'F', false, 0},
      {9, 'S', false, 0},   // 5 s of calm are not enough
      {14, 'S', false, 3},  // 10 s after the last failure: over, with its 3 failures
      {15, 'F', true, 0},
      {16, 'S', false, 0},
      {40, 'F', true, 1},   // calm since the success at 16: that stretch is over, a new one starts
      {41, 'F', false, 0},
  };
  // clang-format on
  FailureStretch stretch;
  const Clock::time_point start{};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.t) + s.event);
    const Clock::time_point now = start + std::chrono::seconds(s.t);
    std::optional<FailureStretch::Summary> ended;
    bool warn = false;
    if (s.event == 'F')
      warn = stretch.Fail(now, &ended);
    else
      ended = stretch.Succeed(now);
    EXPECT_EQ(warn, s.warn);
    EXPECT_EQ(ended ? ended->failures : 0, s.endedWith);
  }
  const std::optional<FailureStretch::Summary> last = stretch.End();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->failures, 2);
  EXPECT_DOUBLE_EQ(last->seconds, 1.0);
  EXPECT_FALSE(stretch.End()) << "ended once";
}

}  // namespace
}  // namespace sb
