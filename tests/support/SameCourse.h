#pragma once
// Runs compared by what the course decides: the knife, the score, the climb and the random source,
// second by second. The stored level and the objects the menu left behind are each launch's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/ReplayLog.h"

namespace sb::test {

// A launch: the stored values it starts from and its seed.
struct Launch {
  std::initializer_list<std::pair<const char*, int>> stored;
  uint64_t seed;
};

inline bool SameCourse(const ReplayState& a, const ReplayState& b) {
  return a.knife == b.knife && a.score == b.score && a.progress == b.progress && a.random == b.random;
}

// Every second of `other` on the course of `first`.
inline void ExpectSameCourse(const std::vector<ReplayHash>& first, const std::vector<ReplayHash>& other) {
  ASSERT_EQ(first.size(), other.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_TRUE(SameCourse(first[i].state, other[i].state))
        << "second " << first[i].second << ": " << DescribeDifference(other[i].state, first[i].state);
}

inline bool CoursesDiffer(const std::vector<ReplayHash>& a, const std::vector<ReplayHash>& b) {
  bool differs = a.size() != b.size();
  for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = !SameCourse(a[i].state, b[i].state);
  return differs;
}

}  // namespace sb::test
