/*
 * Checks the ranges and the repeatability of the seeded generator.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace sb {
namespace {

TEST(Random, FloatRangeReachesBothEndsAndStaysInside) {
  Random r(7);
  bool low = false, high = false;
  // Exact ends are rare, so the loop draws until both have turned up, with a cap that ends a
  // failing run.
  for (int i = 0; i < 40'000'000 && !(low && high); ++i) {
    float v = r.Range(0.f, 1.f);
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    low |= v == 0.f;
    high |= v == 1.f;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
}

TEST(Random, IntRangeExcludesTop) {
  Random r(3);
  int seen[3] = {};
  for (int i = 0; i < 3000; ++i) {
    int v = r.Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    ++seen[v - 2];
  }
  // An even spread gives about 1000 of each value.
  for (int s : seen) EXPECT_GT(s, 800);
  // An empty range returns its lower bound.
  EXPECT_EQ(r.Range(4, 4), 4);
}

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST(Random, InsideUnitSphere) {
  Random r(5);
  for (int i = 0; i < 1000; ++i) EXPECT_LE(glm::length(r.InsideUnitSphere()), 1.f + 1e-6f);
}

}  // namespace
}  // namespace sb
