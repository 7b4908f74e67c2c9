// Recording a bot's level or a scripted run and playing it back: every second's state hash agrees,
// and a single input moved by one frame is caught at the first second it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/BotPlayer.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "platform/ui/ScriptedInput.h"
#include "screens/GuideScript.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

constexpr uint64_t kSeed = 5;

// A casual bot's first level from a fresh launch, recorded.
const ReplayLog& RecordedLevel() {
  static const ReplayLog log = [] {
    PlayWorld w({}, kSeed);
    ReplayRecorder recorder(*w.world);
    recorder.Begin(kSeed, 35, {});
    BotPlayer bot(*w.world, BotSkill::Casual, kSeed);
    ControllerScript& c = w.controller();
    while (c.crashes + c.finishes == 0 && w.world->time() < 300) {
      bot.BeforeFrame();
      w.Frame();
      recorder.AfterFrame();
    }
    // A second past the end: the crash or finish sequence is hashed too.
    for (int frame = 0; frame < 35; ++frame) {
      w.Frame();
      recorder.AfterFrame();
    }
    return recorder.log();
  }();
  return log;
}

// Plays `log` back in a fresh launch; returns the player after the last recorded frame, or after
// the first difference. `hashes` (when given) receives every second's hash of the whole playback.
// `values` are stored over the fresh launch's.
std::unique_ptr<ReplayPlayer> PlayBack(ReplayLog log, std::vector<ReplayHash>* hashes = nullptr,
                                       std::initializer_list<std::pair<const char*, int>> values = {}) {
  auto w = std::make_unique<PlayWorld>(values, log.seed);
  ReplayRecorder recorder(*w->world);
  auto player = std::make_unique<ReplayPlayer>(std::move(log), *w->world);
  while (w->world->frameCount() < player->log().frames) {
    player->BeforeFrame();
    w->Frame();
    if (recorder.AfterFrame() && !player->Check(recorder.lastHash()) && !hashes) break;
  }
  if (hashes) *hashes = recorder.log().hashes;
  return player;
}

TEST(Replay, ABotsLevelReplaysWithEveryHashEqual) {
  const ReplayLog& log = RecordedLevel();
  ASSERT_GT(log.hashes.size(), 5u);
  ASSERT_GT(log.events.size(), 4u);
  // Several playbacks, each from a fresh world: nothing carries over between them.
  for (int run = 0; run < 2; ++run) {
    std::unique_ptr<ReplayPlayer> player = PlayBack(log);
    EXPECT_FALSE(player->diverged()) << player->difference();
    EXPECT_EQ(player->checked(), int(log.hashes.size()));
  }
}

// The first-walls guide only draws: a new player's level, the blade held into two walls under the
// cue and the note, gives every second the same hash again where the guide is learned and shows nothing.
TEST(Replay, TheGuideOnOrOffLeavesEveryHashEqual) {
  PlayWorld w({}, kSeed);
  ReplayRecorder recorder(*w.world);
  recorder.Begin(kSeed, 35, {});
  ControllerScript& c = w.controller();
  int cueFrames = 0, noteFrames = 0;
  w.Hold();
  for (int frame = 0; frame < 35 * 120 && c.crashes == 0; ++frame) {
    w.Frame();
    recorder.AfterFrame();
    cueFrames += GuideScript::Instance()->cueShown();
    noteFrames += GuideScript::Instance()->noteShown();
  }
  ASSERT_EQ(c.crashes, 1);
  ASSERT_GT(cueFrames, 35) << "the cue showed";
  ASSERT_GT(noteFrames, 35) << "and the note after the first wall touch";
  std::unique_ptr<ReplayPlayer> player = PlayBack(recorder.log(), nullptr, {{"GuideLearned", 1}});
  EXPECT_FALSE(player->diverged()) << player->difference();
  EXPECT_EQ(player->checked(), int(recorder.log().hashes.size()));
  EXPECT_GT(player->checked(), 10);
}

TEST(Replay, TheFileReadsBackAsWritten) {
  const ReplayLog& log = RecordedLevel();
  ReplayLog read = ParseReplay(FormatReplay(log), "level.replay");
  EXPECT_EQ(FormatReplay(read), FormatReplay(log));
  std::unique_ptr<ReplayPlayer> player = PlayBack(read);
  EXPECT_FALSE(player->diverged()) << player->difference();
}

TEST(Replay, AScriptedRunOnAnotherFramebufferReplaysWithEveryHashEqual) {
  // A player's run as the Input saw it: an input script on a window's framebuffer, not the default.
  constexpr PixelSize kWindow{720, 1280};
  PlayWorld w({}, 3);
  Input::Of(*w.world).SetScreenSize(kWindow);
  ReplayRecorder recorder(*w.world);
  recorder.Begin(3, 35, {});
  InputScript script = LoadInputScript(std::string(SB_TEST_DATA_DIR) + "/finish_level1.txt");
  std::size_t presses = script.events.size();
  w.world->Provide(std::make_unique<ScriptedInput>(std::move(script), Input::Of(*w.world)));
  while (w.world->time() < 30) {
    w.Frame();
    recorder.AfterFrame();
  }
  ASSERT_EQ(recorder.log().events.size(), presses);
  EXPECT_GT(w.controller().currentScore, 0) << "the script played the level";
  ReplayLog read = ParseReplay(recorder.Text(), "scripted.replay");
  EXPECT_EQ(read.screen, kWindow);
  std::unique_ptr<ReplayPlayer> player = PlayBack(read);
  EXPECT_FALSE(player->diverged()) << player->difference();
  EXPECT_EQ(player->checked(), int(read.hashes.size()));
}

TEST(Replay, EveryKindOfInputReadsBackExactly) {
  struct Case {
    const char* line;
    InputEvent::Kind kind;
  };
  const Case cases[] = {
      {"input 20 down 0 px 270.5 480.25", InputEvent::Kind::Pointer},
      {"input 21 up 3 px 0.100000001 1919.99902", InputEvent::Kind::Pointer},  // floats that print long
      {"input 22 down 1 Main Camera/Canvas/PlayingZone", InputEvent::Kind::Pointer},
      {"key 30 space down", InputEvent::Kind::Key},
      {"key 31 gamepad up", InputEvent::Kind::Key},
      {"key 32 back down", InputEvent::Kind::Key},
      {"focus 40 lost", InputEvent::Kind::Focus},
      {"focus 41 gained", InputEvent::Kind::Focus},
  };
  for (const Case& c : cases) {
    std::string text =
        std::string("sugarblade-replay 1\nseed 1\nfps 35\ncourse 1\nscreen 720 1280\n") + c.line + "\nframes 60\n";
    ReplayLog log = ParseReplay(text, "r.replay");
    ASSERT_EQ(log.events.size(), 1u) << c.line;
    EXPECT_EQ(log.events[0].input.kind, c.kind) << c.line;
    EXPECT_EQ(FormatReplay(log), text);
  }
  // Pixels are kept to the bit, however many digits that takes.
  ReplayLog log;
  log.screen = PixelSize{540, 960};
  InputEvent press;
  press.pixel = Vec2(1.f / 3.f, std::nextafter(480.f, 0.f));
  log.events.push_back({7, press, std::nullopt});
  log.events.push_back({9, {}, PixelSize{1080, 1920}});
  ReplayLog read = ParseReplay(FormatReplay(log), "r.replay");
  ASSERT_EQ(read.events.size(), 2u);
  EXPECT_EQ(read.events[0].input.pixel, press.pixel);
  EXPECT_EQ(read.events[1].resize, (PixelSize{1080, 1920}));
  EXPECT_EQ(read.screen, (PixelSize{540, 960}));
}

TEST(Replay, PixelsKeepTheFramebufferSizeTheyWereRecordedOn) {
  World recorded;
  ReplayRecorder recorder(recorded);
  Input& input = Input::Of(recorded);
  input.SetScreenSize({720, 1280});
  recorder.Begin(1, 35, {});
  input.PushPointer(PointerPhase::Down, 0, Vec2(10.f, 20.f));
  recorded.Tick(0.02f);
  input.SetScreenSize({1080, 1920});  // the window grew
  input.PushPointer(PointerPhase::Up, 0, Vec2(30.f, 40.f));
  recorded.Tick(0.02f);
  const std::vector<ReplayEvent>& events = recorder.log().events;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].frame, 1u);
  EXPECT_EQ(events[1].resize, (PixelSize{1080, 1920})) << "recorded before the press that used it";

  // Played back on a world of another size: each size is in place before the frame that needs it.
  World replayed;
  ReplayPlayer player(ParseReplay(recorder.Text(), "sizes.replay"), replayed);
  std::vector<PixelSize> sizes;
  for (int frame = 0; frame < 2; ++frame) {
    player.BeforeFrame();
    sizes.push_back(Input::Of(replayed).screenSize());
    replayed.Tick(0.02f);
  }
  EXPECT_EQ(sizes, (std::vector<PixelSize>{{720, 1280}, {1080, 1920}}));
}

TEST(Replay, AnInputMovedOneFrameIsReportedAtTheFirstSecondItChanges) {
  // Not every press moved by a frame changes the game (a start tap one frame later can leave the
  // same climb), so the presses are tried in turn until one does.
  const ReplayLog& recorded = RecordedLevel();
  for (std::size_t moved = 0; moved < recorded.events.size(); ++moved) {
    const ReplayEvent& e = recorded.events[moved];
    if (e.input.phase != PointerPhase::Down || e.input.path != "Canvas/PlayingZone") continue;
    ReplayLog log = recorded;
    ++log.events[moved].frame;
    std::unique_ptr<ReplayPlayer> player = PlayBack(log);
    if (!player->diverged()) continue;
    // The whole playback, hash by hash, against the recording: the report names the first that differs.
    std::vector<ReplayHash> all;
    PlayBack(log, &all);
    int first = -1;
    for (std::size_t i = 0; i < all.size() && i < log.hashes.size() && first < 0; ++i)
      if (!(all[i].state == log.hashes[i].state)) first = all[i].second;
    ASSERT_GE(first, int(log.events[moved].frame / 35));
    EXPECT_EQ(player->difference().rfind("second " + std::to_string(first) + " differs: ", 0), 0u)
        << player->difference();
    EXPECT_GT(player->difference().size(), std::string("second 10 differs: ").size()) << "it names what differs";
    return;
  }
  FAIL() << "no press moved by a frame changed the recorded level";
}

TEST(Replay, AReplayOfAnotherCourseVersionNamesTheVersionItNeeds) {
  // Recordings made before the version was written played course version 1.
  ReplayLog old = ParseReplay("sugarblade-replay 1\nseed 4\nfps 35\nframes 9\n", "old.replay");
  EXPECT_EQ(old.course, 1);
  EXPECT_EQ(RecordedLevel().course, kCourseVersion);
  EXPECT_EQ(CourseVersionMismatch(RecordedLevel(), "now.replay"), "");
  ReplayLog other = ParseReplay(FormatReplay(RecordedLevel()), "now.replay");
  other.course = kCourseVersion + 1;
  ReplayLog read = ParseReplay(FormatReplay(other), "next.replay");
  EXPECT_EQ(read.course, kCourseVersion + 1);
  const std::string needed = std::to_string(kCourseVersion + 1);
  EXPECT_EQ(CourseVersionMismatch(read, "next.replay"),
            "next.replay: recorded with course version " + needed + ", this build plays version " +
                std::to_string(kCourseVersion) + ": replay it with a build of version " + needed);
}

TEST(Replay, BrokenFilesNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "r.replay:1: expected \"sugarblade-replay 1\""},
      {"sugarblade-replay 1\nseed 4\ninput 3 sideways 1 Canvas/PlayingZone\nframes 9\n", "r.replay:3: expected a seed"},
      {"sugarblade-replay 1\ninput 9 down 1 A\ninput 3 up 1 A\nframes 9\n", "r.replay:3:"},
      {"sugarblade-replay 1\nseed 4\nhash 1 knife=zz\nframes 9\n", "r.replay:3:"},
      {"sugarblade-replay 1\nseed 4\n", "a closing \"frames N\" record"},
      {"sugarblade-replay 1\nseed 4\ninput 3 down 0 px 270.5\nframes 9\n", "r.replay:3: expected a seed"},
      {"sugarblade-replay 1\ninput 3 down 0 px 270.5 nan\nframes 9\n", "r.replay:2:"},
      {"sugarblade-replay 1\nkey 3 enter down\nframes 9\n", "r.replay:2:"},
      {"sugarblade-replay 1\nkey 3 space\nframes 9\n", "r.replay:2:"},
      {"sugarblade-replay 1\nfocus 3 away\nframes 9\n", "r.replay:2:"},
      {"sugarblade-replay 1\nscreen 0 960\nframes 9\n", "r.replay:2:"},
      {"sugarblade-replay 1\ncourse 0\nframes 9\n", "r.replay:2:"},
      {"sugarblade-replay 1\nfocus 9 lost\nresize 3 720 1280\nframes 9\n", "r.replay:3:"},
      // Preferences are the game's own keys with values in range, as --pref checks them.
      {"sugarblade-replay 1\npref NoSuchKey 5\nframes 9\n", "r.replay:2: expected a preference the game keeps"},
      {"sugarblade-replay 1\npref Level 2147483648\nframes 9\n", "r.replay:2: expected a preference the game keeps"},
      {"sugarblade-replay 1\npref Level -1e300\nframes 9\n", "r.replay:2:"},
      {"sugarblade-replay 1\npref Level 3.5\nframes 9\n", "r.replay:2:"},
      {"sugarblade-replay 1\npreff Level 1e39\nframes 9\n", "r.replay:2:"},
      // A run as long as its hashes, which come once a second.
      {"sugarblade-replay 1\nframes 18446744073709551615\n",
       "r.replay:2: expected at most 70 frames for the 0 seconds"},
      {"sugarblade-replay 1\nfps 1000000\nframes 9\n", "r.replay:2:"},
  };
  for (const Case& c : cases) {
    try {
      ParseReplay(c.text, "r.replay");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace sb::test
