#pragma once
// The daily course: one course a day, the same for every player, whatever their own level. Its
// seed comes from the date (UTC), its difficulty is kDailyLevel. A daily run keeps its own record
// ("DailyDay", "DailyBest", "DailyStreak") and never touches the level, the unlocks, the
// interstitial counter or the high score.
//
// Dates are days since 1970-01-01 (UTC). A day counts once; a date before the last one played
// (a clock set back, or an old day practised with --daily) changes nothing already earned.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

class PrefStore;
class World;

// The level whose settings every daily course is played at, with no win streak and every sweet.
inline constexpr int kDailyLevel = 20;
// 9999-12-31: the last day a "YYYY-MM-DD" date can name ("DailyDay" stays within it).
inline constexpr int32_t kMaxDailyDay = 2'932'896;

// The day of "YYYY-MM-DD" (a real calendar date from 1970-01-02 on); nothing for anything else.
std::optional<int32_t> ParseDailyDate(std::string_view text);
std::string FormatDailyDate(int32_t day);
// The course's seed of a day: every player's game draws the same course from it.
uint64_t DailySeed(int32_t day);

// Where "today" comes from: the system clock's UTC date, or a day given by --daily or a replay, so
// runs and tests do not depend on when they are played. The app provides it as a world service.
struct DailyClock {
  std::optional<int32_t> fixedDay;
  bool dailyOnly = false;  // --daily: every start from the menu plays the daily course
  int32_t Today() const;
};
// The world's clock's today (the system clock's when the world has no DailyClock).
int32_t DailyToday(World& world);
// True when the launch asked for the daily course only (--daily).
bool DailyOnly(World& world);

// The best of `today` (0 when today has not been played) and the streak still alive on it (the
// last day played is today or yesterday; a clock set back keeps the streak it had).
int32_t DailyBestOn(const PrefStore& prefs, int32_t today);
int32_t DailyStreakOn(const PrefStore& prefs, int32_t today);
// A daily run of `day` ended with `score`: the same day keeps the better score; the next day adds
// one to the streak; a later day starts the streak again at 1; an earlier day changes nothing.
void RecordDailyResult(PrefStore& prefs, int32_t day, int32_t score);

}  // namespace sb
