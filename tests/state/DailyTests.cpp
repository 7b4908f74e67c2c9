#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/MemoryPrefStore.h"
#include "state/Daily.h"
#include "state/PlayerState.h"

namespace sb {
namespace {

int32_t Day(const char* date) { return *ParseDailyDate(date); }

TEST(Daily, DatesReadBackAndOnlyRealOnesParse) {
  EXPECT_EQ(FormatDailyDate(Day("2027-01-02")), "2027-01-02");
  EXPECT_EQ(Day("2027-01-02") - Day("2026-12-31"), 2) << "across a year's end";
  EXPECT_EQ(Day("2028-03-01") - Day("2028-02-28"), 2) << "a leap day between";
  EXPECT_EQ(FormatDailyDate(kMaxDailyDay), "9999-12-31");
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-02", "2027/01/02", "20270102", "", "1970-01-01",
                          "2027-01-0x", " 2027-01-02"})
    EXPECT_FALSE(ParseDailyDate(bad)) << bad;
}

TEST(Daily, EachDayHasItsOwnSeed) {
  EXPECT_EQ(DailySeed(Day("2027-01-02")), DailySeed(Day("2027-01-02")));
  EXPECT_NE(DailySeed(Day("2027-01-02")), DailySeed(Day("2027-01-03")));
  EXPECT_GE(DailySeed(1), 1u);
  EXPECT_LE(DailySeed(kMaxDailyDay), 0x7fffffffu);
}

TEST(Daily, AFixedClockIsToday) { EXPECT_EQ((DailyClock{Day("2027-01-02")}.Today()), Day("2027-01-02")); }

// Runs in the order given, each checked on the day it was played.
TEST(Daily, TheStreakAndBestFollowTheDaysPlayedInAnyOrder) {
  struct Play {
    const char* date;
    int score;
    int best, streak;  // shown on that day afterwards
    const char* why;
  };
  const std::vector<Play> plays = {
      {"2027-01-02", 100, 100, 1, "a first day"},
      {"2027-01-02", 80, 100, 1, "the same day again: the better score stays, counted once"},
      {"2027-01-02", 143, 143, 1, "a better score the same day"},
      {"2027-01-03", 50, 50, 2, "the next day"},
      {"2027-01-01", 999, 0, 2, "a day back in time: nothing changes"},
      {"2027-01-04", 70, 70, 3, "the next day after the clock came back"},
      {"2027-01-07", 60, 60, 1, "a gap starts again"},
      {"2027-01-06", 500, 0, 1, "back again: still nothing"},
      {"2027-01-08", 10, 10, 2, "and on"},
  };
  MemoryPrefStore prefs;
  WriteFirstLaunchKeys(prefs);
  for (const Play& p : plays) {
    RecordDailyResult(prefs, Day(p.date), p.score);
    EXPECT_EQ(DailyBestOn(prefs, Day(p.date)), p.best) << p.date << ": " << p.why;
    EXPECT_EQ(DailyStreakOn(prefs, Day(p.date)), p.streak) << p.date << ": " << p.why;
  }
  EXPECT_EQ(FormatDailyDate(prefs.GetInt("DailyDay")), "2027-01-08");
}

TEST(Daily, TheMenuShowsAStreakUntilADayIsMissed) {
  MemoryPrefStore prefs;
  WriteFirstLaunchKeys(prefs);
  EXPECT_EQ(DailyStreakOn(prefs, Day("2027-01-02")), 0) << "never played";
  RecordDailyResult(prefs, Day("2027-01-02"), 5);
  RecordDailyResult(prefs, Day("2027-01-03"), 5);
  EXPECT_EQ(DailyStreakOn(prefs, Day("2027-01-04")), 2) << "yesterday played: today can go on";
  EXPECT_EQ(DailyBestOn(prefs, Day("2027-01-04")), 0) << "today not played yet";
  EXPECT_EQ(DailyStreakOn(prefs, Day("2027-01-05")), 0) << "a day missed";
  EXPECT_EQ(DailyStreakOn(prefs, Day("2026-12-01")), 2) << "a clock set back takes nothing";
}

TEST(Daily, ABrokenStoredDayIsRepaired) {
  MemoryPrefStore prefs;
  WriteFirstLaunchKeys(prefs);
  prefs.SetInt("DailyDay", -5);
  prefs.SetInt("DailyStreak", -1);
  RepairStoredValues(prefs);
  EXPECT_EQ(prefs.GetInt("DailyDay"), 0);
  EXPECT_EQ(prefs.GetInt("DailyStreak"), 0);
}

}  // namespace
}  // namespace sb
