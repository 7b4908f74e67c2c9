// The daily course from the menu: the same course for every player of that day, whatever their own
// level, seed or win streak; another day's differs; the run leaves the normal game's record alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/BotPlayer.h"
#include "app/DailyReplays.h"
#include "app/ReplayRecorder.h"
#include "platform/sdk/RecordingClipboard.h"
#include "platform/ui/CanvasTree.h"
#include "state/Daily.h"
#include "support/PlayWorld.h"
#include "support/SameCourse.h"

namespace sb::test {
namespace {

constexpr const char* kDailyButton = "Canvas/Menu/DailyButton";

int32_t Day(const char* date) { return *ParseDailyDate(date); }

// A launch on `day` whose expert bot plays the daily course to its end; every second's hash.
std::vector<ReplayHash> PlayDaily(const Launch& launch, int32_t day) {
  PlayWorld w(launch.stored, launch.seed);
  w.world->Provide(std::make_unique<DailyClock>(DailyClock{day}));
  ReplayRecorder recorder(*w.world);
  recorder.Begin(launch.seed, 35, {});
  w.Click(kDailyButton);
  EXPECT_TRUE(w.controller().isDaily);
  BotPlayer bot(*w.world, BotSkill::Expert, 11);
  ControllerScript& c = w.controller();
  while (c.crashes + c.finishes == 0 && w.world->time() < 300) {
    bot.BeforeFrame();
    w.Frame();
    recorder.AfterFrame();
  }
  return recorder.log().hashes;
}

TEST(DailyRun, EveryLaunchOfADayPlaysTheSameCourseAndAnotherDayAnother) {
  const int32_t day = Day("2027-01-02");
  std::vector<ReplayHash> first = PlayDaily({{}, 3}, day);
  std::vector<ReplayHash> other = PlayDaily({{{"Level", 40}, {"Multiplier", 12}, {"Waffle", 0}}, 9}, day);
  ASSERT_GT(first.size(), 5u);
  ExpectSameCourse(first, other);
  std::vector<ReplayHash> nextDay = PlayDaily({{}, 3}, day + 1);
  EXPECT_TRUE(CoursesDiffer(first, nextDay)) << "the next day's course is another one";
}

// The daily button slides in across the play area: a tap there at the menu's first moment starts
// the player's own level, as it did before the button, and once in place the button takes its taps.
TEST(DailyRun, TheButtonTakesTapsOnlyAtItsPlace) {
  const PixelSize screen{540, 960};
  const Vec2 onTheWay(270, 225), atRest(270, 340);  // framebuffer pixels, origin bottom left
  for (bool waitForIt : {false, true}) {
    GameWorld w(5, LaunchedStore({{"Level", 7}}));
    w.LoadScene();
    w.world->Provide(std::make_unique<DailyClock>(DailyClock{Day("2027-01-02")}));
    GameObject* daily = w.Find(kDailyButton);
    ASSERT_NE(daily, nullptr);
    auto covers = [&](Vec2 pixel) {
      bool on = false;
      std::vector<Canvas*> canvases;
      CollectCanvases(*w.world, canvases);
      for (Canvas* canvas : canvases)
        WalkCanvas(*canvas, screen, [&](const CanvasNode& node) {
          Vec2 local;
          on |= node.object == daily && Unapply(node.toPixels, pixel, local) && node.rect.Contains(local);
        });
      return on;
    };
    for (int frames = 0; frames < 35 && !covers(onTheWay); ++frames) w.Frame();
    ASSERT_TRUE(covers(onTheWay)) << "the button passes the tapped point on its way in";
    if (waitForIt) w.Run(1.f);
    const Vec2 tap = waitForIt ? atRest : onTheWay;
    ASSERT_TRUE(covers(tap));
    Input& input = Input::Of(*w.world);
    input.PushPointer(PointerPhase::Down, 1, tap);
    w.Frame();
    input.PushPointer(PointerPhase::Up, 1, tap);
    w.Run(0.5f);
    ControllerScript& c = *ControllerScript::Instance();
    EXPECT_TRUE(c.isGame) << (waitForIt ? "at rest" : "on its way");
    EXPECT_EQ(c.isDaily, waitForIt) << (waitForIt ? "a tap on the button at rest" : "a tap as it slides by");
  }
}

TEST(DailyRun, ItKeepsItsOwnRecordAndLeavesTheGamesAlone) {
  PlayWorld w({{"Level", 7}, {"Highscore", 3}, {"Multiplier", 4}}, 5);
  w.world->Provide(std::make_unique<DailyClock>(DailyClock{Day("2027-01-02")}));
  w.Click(kDailyButton);
  w.Hold();  // through the first wall: a crash
  ControllerScript& c = w.controller();
  for (int frame = 0; frame < 35 * 60 && c.crashes == 0; ++frame) w.Frame();
  ASSERT_EQ(c.crashes, 1);
  w.Lift();
  w.Run(3.f);  // the crash screen, ready for a tap
  w.Click("Canvas/DeathContinueButton");
  w.Run(3.f);
  PrefStore& prefs = *w.prefs;
  EXPECT_EQ(prefs.GetInt("Level"), 7);
  EXPECT_EQ(prefs.GetInt("Highscore"), 3);
  EXPECT_EQ(prefs.GetInt("Multiplier"), 4);
  EXPECT_EQ(prefs.GetInt("Interstitial"), 5);
  EXPECT_EQ(prefs.GetInt("DailyDay"), Day("2027-01-02"));
  EXPECT_EQ(prefs.GetInt("DailyStreak"), 1);
  EXPECT_EQ(prefs.GetInt("DailyBest"), c.lastEnd.score);
  EXPECT_FALSE(c.isDaily) << "the menu's knife is the normal game's again";
}

TEST(DailyRun, AFinishedDailyCourseAdvancesNoLevelAndCountsNoInterstitial) {
  PlayWorld w({{"Level", 7}, {"Multiplier", 4}, {"Interstitial", 0}, {"CurrentOpen", 1}}, 5);
  w.world->Provide(std::make_unique<DailyClock>(DailyClock{Day("2027-01-02")}));
  w.Click(kDailyButton);
  BotPlayer bot(*w.world, BotSkill::Expert, 11);
  ControllerScript& c = w.controller();
  // The bot finishes today's course, answers the finish screen and is back at the menu.
  for (int frame = 0; frame < 35 * 120 && (c.finishes == 0 || c.isDaily); ++frame) {
    bot.BeforeFrame();
    w.Frame();
  }
  ASSERT_EQ(c.finishes, 1);
  ASSERT_FALSE(c.isDaily);
  PrefStore& prefs = *w.prefs;
  EXPECT_EQ(prefs.GetInt("Level"), 7);
  EXPECT_EQ(prefs.GetInt("Multiplier"), 4);
  EXPECT_EQ(prefs.GetInt("Interstitial"), 0) << "no interstitial counted, none shown";
  EXPECT_EQ(prefs.GetInt("CurrentOpen"), 1);
  EXPECT_EQ(prefs.GetInt("LastOpenLevelNumber"), 0) << "no detail's progress";
  EXPECT_EQ(prefs.GetInt("DailyBest"), c.lastEnd.score);
  EXPECT_GT(c.lastEnd.score, 0);
  std::vector<std::string> progression;
  for (const AnalyticsRecord& e : w.analytics->events()) progression.push_back(e.text);
  EXPECT_EQ(progression, (std::vector<std::string>{"daily 2027-01-02", "daily 2027-01-02"}))
      << "analytics tell the daily course from the player's level 7";
}

TEST(DailyRun, ThePlayedDayIsSharedThroughTheClipboard) {
  PlayWorld w({{"DailyDay", Day("2027-01-02")}, {"DailyBest", 143}, {"DailyStreak", 7}});
  w.world->Provide(std::make_unique<DailyClock>(DailyClock{Day("2027-01-02")}));
  auto& clipboard =
      static_cast<RecordingClipboard&>(w.world->Provide<Clipboard>(std::make_unique<RecordingClipboard>()));
  w.Click("Canvas/Menu/SettingsButton");
  w.Click("Canvas/Menu/SettingsPanel/DoneButton");
  w.Run(1.f);  // shown again, with today's record
  w.Click("Canvas/Menu/DailyButton/ShareButton");
  EXPECT_EQ(clipboard.text(), "sugarblade daily 2027-01-02: 143, 7-day streak");
}

TEST(DailyRun, TheLatestThirtyDaysReplaysAreKept) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sb-daily-replays";
  std::filesystem::remove_all(dir);
  std::string error;
  const int32_t first = Day("2027-01-01");
  for (int32_t d = first; d < first + 35; ++d) ASSERT_TRUE(KeepDailyReplay(dir.string(), d, "replay", error)) << error;
  ASSERT_TRUE(KeepDailyReplay(dir.string(), first + 34, "again", error));  // the same day: written over
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "daily")) {
    ++kept;
    EXPECT_GE(*ParseDailyDate(e.path().stem().string()), first + 5) << e.path();
  }
  EXPECT_EQ(kept, kDailyReplaysKept);
  std::ifstream latest(dir / "daily" / (FormatDailyDate(first + 34) + ".replay"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(latest), {}), "again");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sb::test
