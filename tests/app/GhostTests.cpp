// The ghost of the best run: a level played with it is built from its best run's seed, so it is
// the same course from any launch; the ghost is drawing only (the run's hashes are those of a run
// without it); the records stay few and small however many levels are played, and a record of an
// older course is dropped, with a line in the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/BotPlayer.h"
#include "app/GhostRecords.h"
#include "app/ReplayRecorder.h"
#include "platform/core/Log.h"
#include "run/GhostScript.h"
#include "state/Daily.h"
#include "support/PlayWorld.h"
#include "support/SameCourse.h"

namespace sb::test {
namespace {

namespace fs = std::filesystem;

struct Played {
  std::vector<ReplayHash> hashes;
  std::optional<GhostRun> best;  // what the records hold for the course afterwards
  int framesWithGhost = 0;
  float farthestFromKnife = 0;  // the ghost's height against the knife's, where both climb
};

// A launch whose expert bot plays one level to its end (today's daily course with `day`), with
// `kept` as the best run of `course` already; every second's hash.
Played PlayOnce(const Launch& launch, const std::string& course, const GhostRun* kept, int32_t day = 0) {
  PlayWorld w(launch.stored, launch.seed);
  auto& records = static_cast<GhostRecords&>(w.world->Provide<GhostRuns>(std::make_unique<GhostRecords>("")));
  if (kept) records.Offer(course, *kept);
  if (day) {
    w.world->Provide(std::make_unique<DailyClock>(DailyClock{day}));
    w.Click("Canvas/Menu/DailyButton");
  }
  ReplayRecorder recorder(*w.world);
  recorder.Begin(launch.seed, 35, {});
  BotPlayer bot(*w.world, BotSkill::Expert, 11);
  ControllerScript& c = w.controller();
  Played played;
  while (c.crashes + c.finishes == 0 && w.world->time() < 300) {
    bot.BeforeFrame();
    w.Frame();
    recorder.AfterFrame();
    if (!c.ghost || !c.ghost->holder->activeSelf() || !c.isGame) continue;
    ++played.framesWithGhost;
    const Vec3 at = c.ghost->transform().position();
    EXPECT_EQ(at.x, GhostScript::kBesideX);
    played.farthestFromKnife = std::max(played.farthestFromKnife, std::abs(at.y - w.KnifeY()));
  }
  played.hashes = recorder.log().hashes;
  if (const GhostRun* best = records.Best(course)) played.best = *best;
  return played;
}

void ExpectSameHashes(const std::vector<ReplayHash>& a, const std::vector<ReplayHash>& b) {
  ASSERT_GT(a.size(), 5u);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(a[i].state, b[i].state) << "second " << a[i].second << ": " << DescribeDifference(b[i].state, a[i].state);
}

TEST(Ghost, ALevelPlayedWithItsGhostHasTheHashesOfOnePlayedWithout) {
  // The first run of level 1 has no ghost: its course comes from a seed it draws, kept with it.
  Played first = PlayOnce({{{"Ghost", 1}}, 3}, "level-1", nullptr);
  ASSERT_TRUE(first.best) << "the run is kept as the level's best";
  EXPECT_EQ(first.framesWithGhost, 0);
  EXPECT_GT(first.best->track.size(), 100u);
  // The same launch again, now with that best run's ghost beside the knife: the same run.
  Played again = PlayOnce({{{"Ghost", 1}}, 3}, "level-1", &*first.best);
  EXPECT_GT(again.framesWithGhost, 35 * 10) << "the ghost climbs beside the knife";
  EXPECT_LT(again.farthestFromKnife, 0.5f) << "and keeps up with it: the course and speed are its best run's";
  ExpectSameHashes(first.hashes, again.hashes);
}

TEST(Ghost, TheDailyCourseWithItsGhostHasTheHashesOfTheGhostOff) {
  const int32_t day = *ParseDailyDate("2027-01-02");
  Played off = PlayOnce({{{"Ghost", 0}}, 3}, "daily-2027-01-02", nullptr, day);
  EXPECT_FALSE(off.best) << "nothing is kept with the ghost off";
  Played first = PlayOnce({{{"Ghost", 1}}, 3}, "daily-2027-01-02", nullptr, day);
  ASSERT_TRUE(first.best);
  Played on = PlayOnce({{{"Ghost", 1}}, 3}, "daily-2027-01-02", &*first.best, day);
  EXPECT_GT(on.framesWithGhost, 35 * 10);
  ExpectSameHashes(off.hashes, on.hashes);
}

TEST(Ghost, ALevelWithABestRunIsItsCourseAgainFromAnyLaunchAndWithoutTheGhostAFreshOne) {
  Played first = PlayOnce({{{"Ghost", 1}, {"Multiplier", 2}}, 3}, "level-1", nullptr);
  ASSERT_TRUE(first.best);
  EXPECT_EQ(first.best->multiplier, 2);
  // Another launch seed and win streak: the best run's course and speed all the same.
  Played other = PlayOnce({{{"Ghost", 1}, {"Multiplier", 0}}, 9}, "level-1", &*first.best);
  ExpectSameCourse(first.hashes, other.hashes);
  // With the ghost off, the launch's seed decides, as ever: the kept seed is not used.
  Played off = PlayOnce({{{"Ghost", 0}, {"Multiplier", 2}}, 9}, "level-1", &*first.best);
  EXPECT_TRUE(CoursesDiffer(first.hashes, off.hashes));
}

GhostRun RunOf(int score, std::size_t samples, uint64_t seed = 77) {
  GhostRun run;
  run.seed = seed;
  run.score = score;
  for (std::size_t i = 0; i < samples; ++i) run.track.push_back({float(i) * 0.6f, i % 7 < 3 ? 1.f : 0.f});
  return run;
}

class GhostFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::uintmax_t Bytes(int& files) const {
    std::uintmax_t total = 0;
    files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
      ++files;
      total += e.file_size();
      EXPECT_LE(e.file_size(), kMaxGhostRecordBytes) << e.path();
    }
    return total;
  }
  void Write(const std::string& course, const std::string& text) const {
    std::ofstream(dir / (course + ".ghost"), std::ios::binary) << text;
  }
  const fs::path dir = fs::temp_directory_path() / ("sb-ghosts-" + std::to_string(::getpid()));
};

TEST_F(GhostFolder, ThreeHundredLevelsAndFortyDaysLeaveTheLatestRecordsWithinTheBound) {
  {
    GhostRecords records(dir.string());
    const int32_t firstDay = *ParseDailyDate("2027-01-01");
    for (int level = 1; level <= 300; ++level) {
      // A crash and then the finish of each level, as a player goes; the longest kept track on 300.
      records.Offer("level-" + std::to_string(level), RunOf(40, 200));
      records.Offer("level-" + std::to_string(level), RunOf(90, level == 300 ? kMaxGhostSamples : 450));
      if (level <= 40) records.Offer("daily-" + FormatDailyDate(firstDay + level), RunOf(120, 500));
    }
  }
  int files = 0;
  const std::uintmax_t bytes = Bytes(files);
  EXPECT_EQ(files, kGhostLevelsKept + kDailyGhostsKept);
  EXPECT_LE(bytes, std::uintmax_t(kGhostLevelsKept + kDailyGhostsKept) * kMaxGhostRecordBytes);
  for (const char* kept : {"level-300", "level-299", "level-298", "daily-2027-02-10", "daily-2027-02-04"})
    EXPECT_TRUE(fs::exists(dir / (std::string(kept) + ".ghost"))) << kept;
  GhostRecords later(dir.string());  // a later launch reads them back
  const GhostRun* best = later.Best("level-300");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->score, 90);
  EXPECT_EQ(best->track.size(), kMaxGhostSamples);
  EXPECT_EQ(best->track[7], (KnifeSample{4.2f, 1.f}));
  EXPECT_FALSE(later.Best("level-297"));
}

TEST_F(GhostFolder, ABestRunIsReplacedOnlyWhenBeaten) {
  GhostRecords records(dir.string());
  records.Offer("level-4", RunOf(50, 10, 1));
  records.Offer("level-4", RunOf(50, 10, 2));  // as good is not better
  records.Offer("level-4", RunOf(20, 10, 3));
  EXPECT_EQ(GhostRecords(dir.string()).Best("level-4")->seed, 1u);
  records.Offer("level-4", RunOf(51, 10, 4));
  EXPECT_EQ(GhostRecords(dir.string()).Best("level-4")->seed, 4u);
}

TEST_F(GhostFolder, ARecordOfAnOlderCourseIsDroppedWithALogLine) {
  Write("level-5", "sugarblade-ghost 1\ncourse 1\nseed 9\nmultiplier 0\nscore 30\nsamples 1\n0.00 0\n");
  log::Capture capture;
  GhostRecords records(dir.string());
  EXPECT_FALSE(records.Best("level-5"));
  EXPECT_TRUE(capture.Contains("level-5.ghost was recorded with course version 1, this build plays version " +
                               std::to_string(kCourseVersion)))
      << (capture.lines().empty() ? "" : capture.lines().back());
  EXPECT_FALSE(fs::exists(dir / "level-5.ghost"));
}

struct BrokenRecord {
  const char* text;
  const char* message;
};

class ABrokenRecord : public GhostFolder, public ::testing::WithParamInterface<BrokenRecord> {};

TEST_P(ABrokenRecord, IsNamedWithItsLineAndLeftInPlace) {
  Write("level-2", GetParam().text);
  log::Capture capture;
  EXPECT_FALSE(GhostRecords(dir.string()).Best("level-2"));
  EXPECT_TRUE(capture.Contains(std::string("level-2.ghost:") + GetParam().message))
      << (capture.lines().empty() ? "" : capture.lines().back());
  EXPECT_TRUE(fs::exists(dir / "level-2.ghost")) << "a better run writes over it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ABrokenRecord,
    ::testing::Values(BrokenRecord{"a replay\n", "1: expected \"sugarblade-ghost 1\""},
                      BrokenRecord{"sugarblade-ghost 1\ncourse two\n", "2: expected \"course N\", got \"course two\""},
                      BrokenRecord{"sugarblade-ghost 1\ncourse 2\nseed 9\nmultiplier 0\nscore 30\nsamples 3\n0.00 0\n",
                                   "8: expected 3 samples (was the record cut short?), got \"1 of them\""},
                      BrokenRecord{"sugarblade-ghost 1\ncourse 2\nseed 9\nmultiplier 0\nscore 30\nsamples 1\n1.5 140\n",
                                   "7: expected a sample: the knife's height and the blade's depth in percent"},
                      BrokenRecord{"sugarblade-ghost 1\ncourse 2\nseed 9\nmultiplier 0\nscore 30\nsamples 9000\n",
                                   "6: expected at most 6000 samples"}));

}  // namespace
}  // namespace sb::test
