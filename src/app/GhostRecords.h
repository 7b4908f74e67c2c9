#pragma once
// The best runs the ghost shows (run/GhostRuns.h), one text file per course in <data dir>/ghosts:
//   sugarblade-ghost 1
//   course 2          (the course version it was played with: another one's record is dropped)
//   seed 1234567      (the level's course was built from it)
//   multiplier 0      (the win streak of the level's settings)
//   score 140         (points cut in that level)
//   samples 412       (then one line per tenth of a second of play: the knife's height and how far
//   0.00 0             its blade was lowered, in percent)
//   3.50 100
// A record weighs about 10 bytes a sample: a level of 40 s about 4 KB, the longest kept (10 minutes,
// kMaxGhostSamples) under 100 KB. Only the records still of use are kept: the kGhostLevelsKept
// highest levels (the level only goes up: the current one and the two before it) and the
// kDailyGhostsKept latest daily courses, so the folder holds at most 10 records (under 1 MB, some
// 50 KB in practice) however many levels have been played.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/GhostRuns.h"

namespace sb {

inline constexpr int kGhostLevelsKept = 3;
inline constexpr int kDailyGhostsKept = 7;
// What a record of kMaxGhostSamples at the longest can weigh; a bigger file is not read.
inline constexpr std::size_t kMaxGhostRecordBytes = 128 * 1024;

// A record file that cannot be used: "<file>:<line>: expected <what>, got <text>".
class GhostRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GhostRecord {
  int course = 0;  // the course version
  GhostRun run;
};

std::string FormatGhostRecord(const GhostRun& run);
GhostRecord ParseGhostRecord(std::string_view text, const std::string& fileForMessages);

class GhostRecords : public GhostRuns {
 public:
  // Kept in `folder`; with an empty one, in memory only (a replay's scratch records).
  explicit GhostRecords(std::string folder);
  const GhostRun* Best(const std::string& course) override;
  void Offer(const std::string& course, GhostRun run) override;

  // What a run's course depends on, for its replay: "level-3:1234567:0:140" (course, seed, win
  // streak, score) for each level's record, without the tracks.
  std::vector<std::string> CourseNotes();
  // A note of CourseNotes kept as a record with no track; false when it does not read.
  bool Restore(std::string_view note);

 private:
  std::optional<GhostRun> Load(const std::string& course) const;
  bool Save(const std::string& course, const GhostRun& run) const;
  // The courses kept, in the folder or in memory.
  std::vector<std::string> Courses() const;
  void DropUnneeded();
  void Drop(const std::string& course, const char* why);

  std::string folder_;
  std::map<std::string, std::optional<GhostRun>, std::less<>> runs_;  // read or written so far
};

}  // namespace sb
