/*
 * Checks ComputeLevel, which turns a level number, a streak multiplier, the unlocked sweets and a
 * random draw into the figures of a course. The draw is passed in as an argument, so results are
 * repeatable and both ends of its range can be tested. Figures from the power formulas are
 * compared within a tolerance, while the sweets' shares and the capped values must match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "state/Level.h"

namespace sb {
namespace {

struct FormulaCase {
  int level, multiplier;
  float knifeSpeed, chanceOfBwWall;
  int shortest, longest;  // countToFinish over the draw r in [3, 10]
};

// The draw changes the length at low levels: level 1 gives 96 for a draw of 3 and 103 for 10,
// level 2 gives 102 and 116. From level 5 on, the rows expect the same length at both ends.
TEST(LevelFormulas, MatchTheDesignedValues) {
  const FormulaCase cases[] = {
      {1, 0, 4.2f, 0.234f, 96, 103},       {1, 9, 4.2f, 0.234f, 96, 103},       {2, 0, 4.6059f, 0.2949f, 102, 116},
      {5, 0, 5.2033f, 0.4003f, 105, 105},  {10, 0, 5.7062f, 0.5044f, 120, 120}, {10, 5, 5.9752f, 0.5995f, 120, 120},
      {50, 0, 7.0694f, 0.8630f, 240, 240}, {50, 5, 7.6447f, 1.1572f, 240, 240}, {100, 0, 7.7526f, 1.0875f, 390, 390},
  };
  for (const auto& c : cases) {
    Level lo = ComputeLevel(c.level, c.multiplier, {}, 3.f);
    Level hi = ComputeLevel(c.level, c.multiplier, {}, 10.f);
    EXPECT_NEAR(lo.knifeSpeed, c.knifeSpeed, 5e-4f) << "level " << c.level;
    EXPECT_NEAR(lo.chanceOfBwWall, c.chanceOfBwWall, 5e-4f) << "level " << c.level;
    EXPECT_EQ(lo.countToFinish, c.shortest) << "level " << c.level;
    EXPECT_EQ(hi.countToFinish, c.longest) << "level " << c.level;
  }
  // Level 1 gives exactly 4.2 and 0.234, since 1 to any power is 1.
  EXPECT_EQ(ComputeLevel(1, 7, {}, 5.f).knifeSpeed, 4.2f);
  EXPECT_EQ(ComputeLevel(1, 7, {}, 5.f).chanceOfBwWall, 0.234f);
}

// A streak past the cap counts as the cap: the knife stays as fast as the course can follow, and
// the figures stay finite for any streak a file may hold.
TEST(LevelFormulas, TheStreakCountsUpToItsCap) {
  const Level atCap = ComputeLevel(300, kStreakCap, {}, 5.f);
  EXPECT_NEAR(atCap.knifeSpeed, 87.9f, 0.1f);
  // One step below the cap must still be slower, which shows that the speed grows right up to the
  // cap and does not level off earlier.
  EXPECT_LT(ComputeLevel(300, kStreakCap - 1, {}, 5.f).knifeSpeed, atCap.knifeSpeed);
  // From one past the cap to the largest 32-bit int, each streak must give exactly the cap's
  // figures, not merely close ones.
  for (int streak : {kStreakCap + 1, 170, 100000, 2147483647}) {
    const Level l = ComputeLevel(300, streak, {}, 5.f);
    EXPECT_EQ(l.knifeSpeed, atCap.knifeSpeed) << streak;
    EXPECT_EQ(l.chanceOfBwWall, atCap.chanceOfBwWall) << streak;
  }
  // Levels beyond the game's 300, which a file may hold, are held to the same pace.
  EXPECT_EQ(ComputeLevel(1000000, 2147483647, {}, 5.f).knifeSpeed, kMaxKnifeSpeed);
  EXPECT_TRUE(std::isfinite(ComputeLevel(1000000, 2147483647, {}, 5.f).chanceOfBwWall));
}

struct ShareCase {
  const char* name;
  UnlockFlags unlocked;
  float choco, waffle, chupa, kinder, marmelad, oreo, lollipop;
};

// Each row adds up to 1; for oreo that is 0.3 + 4 * 0.07 + 0.42. The last kind unlocked picks the
// whole row, whatever is unlocked before it.
TEST(LevelShares, LastUnlockedKindDecidesEveryShare) {
  const ShareCase cases[] = {
      {"none", {}, 1, 0, 0, 0, 0, 0, 0},
      {"waffle", {.waffle = true}, 0.6f, 0.4f, 0, 0, 0, 0, 0},
      {"chupa", {.waffle = true, .chupa = true}, 0.5f, 0.1f, 0.4f, 0, 0, 0, 0},
      {"kinder only", {.kinder = true}, 0.4f, 0.1f, 0.1f, 0.4f, 0, 0, 0},
      {"marmelad", {.marmelad = true}, 0.3f, 0.1f, 0.1f, 0.1f, 0.4f, 0, 0},
      {"oreo", {.waffle = true, .oreo = true}, 0.3f, 0.07f, 0.07f, 0.07f, 0.07f, 0.42f, 0},
      {"lollipop", {.chupa = true, .lollipop = true}, 0.3f, 0.06f, 0.06f, 0.06f, 0.06f, 0.06f, 0.4f},
  };
  for (const auto& c : cases) {
    Level l = ComputeLevel(3, 0, c.unlocked, 5.f);
    float got[] = {l.chanceOfChoco,    l.chanceOfWaffle, l.chanceOfChupa,   l.chanceOfKinder,
                   l.chanceOfMarmelad, l.chanceOfOreo,   l.chanceOfLollipop};
    // Must list the kinds in the same order as got, since the loop pairs them by index.
    float want[] = {c.choco, c.waffle, c.chupa, c.kinder, c.marmelad, c.oreo, c.lollipop};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], want[i]) << c.name << " share " << i;
  }
  // Shares and flags differ here: waffle and chupa get 0.1 each in the kinder row, yet their flags
  // stay false because they are not unlocked.
  Level kinderOnly = ComputeLevel(3, 0, {.kinder = true}, 5.f);
  EXPECT_TRUE(kinderOnly.isKinder);
  EXPECT_FALSE(kinderOnly.isWaffle);
  EXPECT_FALSE(kinderOnly.isChupa);
}

TEST(LevelFormulas, OtherFields) {
  Level l = ComputeLevel(8, 0, {}, 5.f);
  EXPECT_TRUE(l.isChoco);
  EXPECT_TRUE(l.isWallBwSweetie);
  EXPECT_EQ(l.countOfChoco, 5);                 // trunc(8^0.3244 * 2.935) = trunc(5.50)
  EXPECT_NEAR(l.wallMaxWidth, 1.2732f, 1e-3f);  // 8^0.3313 * 0.6393
  EXPECT_EQ(l.wallMod, 0);
}

}  // namespace
}  // namespace sb
