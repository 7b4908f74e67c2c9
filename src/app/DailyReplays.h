#pragma once
// The replays of daily runs, kept in <data dir>/daily/YYYY-MM-DD.replay: one per day (a later launch
// of the same day writes over it), the 30 latest days, so a run can be watched or checked again.
#include <cstdint>
#include <string>

namespace sb {

inline constexpr int kDailyReplaysKept = 30;

// Writes `text` as the replay of `day` and removes the oldest days' replays beyond the kept ones.
// False with `error` set when the file cannot be written; the replays already kept stay.
bool KeepDailyReplay(const std::string& dataDir, int32_t day, const std::string& text, std::string& error);

}  // namespace sb
