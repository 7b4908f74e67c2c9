#include "state/Daily.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace sb {
namespace {

int32_t DayOf(const std::chrono::year_month_day& date) {
  return int32_t(std::chrono::sys_days(date).time_since_epoch().count());
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

int ToInt(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

std::optional<int32_t> ParseDailyDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::string_view y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
  if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year(ToInt(y)), std::chrono::month(unsigned(ToInt(m))),
                                   std::chrono::day(unsigned(ToInt(d)))};
  // Day 0 is "never played" in the store.
  if (!date.ok() || DayOf(date) < 1) return std::nullopt;
  return DayOf(date);
}

std::string FormatDailyDate(int32_t day) {
  std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
  return fmt::format("{:04}-{:02}-{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

uint64_t DailySeed(int32_t day) {
  // splitmix64 of the day: neighbouring days give unrelated courses.
  uint64_t z = uint64_t(day) + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // Within 1 .. 2^31 - 1, as a launch's seed is, so it prints and passes as --seed.
  return 1 + z % 0x7ffffffeull;
}

int32_t DailyClock::Today() const {
  if (fixedDay) return *fixedDay;
  auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return int32_t(now.time_since_epoch().count());
}

int32_t DailyToday(World& world) {
  if (const DailyClock* clock = world.Get<DailyClock>()) return clock->Today();
  return DailyClock{}.Today();
}

bool DailyOnly(World& world) {
  const DailyClock* clock = world.Get<DailyClock>();
  return clock && clock->dailyOnly;
}

int32_t DailyBestOn(const PrefStore& prefs, int32_t today) {
  return prefs.GetInt("DailyDay") == today ? prefs.GetInt("DailyBest") : 0;
}

int32_t DailyStreakOn(const PrefStore& prefs, int32_t today) {
  const int32_t last = prefs.GetInt("DailyDay");
  if (last <= 0) return 0;
  // Yesterday's streak lives until today is over; a clock behind the last day played takes nothing.
  return today <= last + 1 ? prefs.GetInt("DailyStreak") : 0;
}

void RecordDailyResult(PrefStore& prefs, int32_t day, int32_t score) {
  const int32_t last = prefs.GetInt("DailyDay");
  if (day < last) {
    log::Info("daily: {} is before the last day played ({}); the record stays", FormatDailyDate(day),
              FormatDailyDate(last));
    return;
  }
  if (day == last) {
    if (score > prefs.GetInt("DailyBest")) prefs.SetInt("DailyBest", score);
    return;
  }
  const bool next = last > 0 && day == last + 1;
  prefs.SetInt("DailyStreak", next ? prefs.GetInt("DailyStreak") + 1 : 1);
  prefs.SetInt("DailyBest", score);
  prefs.SetInt("DailyDay", day);
}

}  // namespace sb
