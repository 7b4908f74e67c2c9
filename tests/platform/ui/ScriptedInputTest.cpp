/*
 * Covers scripted input from text to handler. The first half parses scripts and checks the events,
 * and the exact messages for malformed lines and an unreadable file. The second half puts a
 * ScriptedInput into the world, where ticking feeds the parsed events to the same input queue that
 * devices use, and checks in the journal when and where the presses arrive.
 */
#include "UiFixture.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/ScriptedInput.h"

namespace sb::test {
namespace {

// The text mixes comments, a blank line, a Windows line ending, extra spaces and a last line
// without a newline; none of them may leak into a path or add an event.
TEST(InputScript, ReadsTimesActionsPathsAndPixels) {
  InputScript script = ParseInputScript(
      "# warm-up\n"
      "\n"
      "0.5 click Canvas/StartButton\r\n"
      "  1   down   Canvas/PlayingZone   # hold\n"
      "1.25 up Canvas/PlayingZone\n"
      "2 click 270,480.5",
      "run.txt");
  ASSERT_EQ(script.events.size(), 4u);
  const ScriptedEvent& first = script.events[0];
  // Comment and blank lines count towards the line number, so messages match what an editor shows.
  EXPECT_EQ(first.line, 3);
  EXPECT_DOUBLE_EQ(first.time, 0.5);
  EXPECT_EQ(first.action, ScriptedEvent::Action::Click);
  EXPECT_EQ(first.path, "Canvas/StartButton");
  EXPECT_EQ(script.events[1].action, ScriptedEvent::Action::Down);
  EXPECT_EQ(script.events[2].action, ScriptedEvent::Action::Up);
  // A target given as a pixel leaves the path empty, which tells the two kinds of target apart.
  EXPECT_TRUE(script.events[3].path.empty());
  EXPECT_EQ(script.events[3].pixel, Vec2(270.f, 480.5f));
}

struct BadLine {
  const char* text;
  const char* message;
};

class MalformedScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(MalformedScript, IsRefusedWithFileLineAndWhatWasExpected) {
  try {
    ParseInputScript(std::string("0.1 down Canvas/PlayingZone\n") + GetParam().text, "run.txt");
    FAIL() << "parsed";
  } catch (const InputScriptError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedScript,
    ::testing::Values(
        BadLine{"1 press Canvas/PlayingZone", "run.txt:2: expected down, up or click, got \"press\""},
        BadLine{"soon down Canvas/PlayingZone",
                "run.txt:2: expected a time in seconds (a number, 0 or more), got \"soon\""},
        BadLine{"1 down", "run.txt:2: expected <time seconds> <down|up|click> <target>, got \"1 down\""},
        BadLine{"1 down Canvas/PlayingZone now",
                "run.txt:2: expected <time seconds> <down|up|click> <target>, got \"1 down Canvas/PlayingZone now\""},
        BadLine{"1 click 10,x", "run.txt:2: expected a pixel x,y of two numbers or an object path, got \"10,x\""},
        BadLine{"0.05 up Canvas/PlayingZone",
                "run.txt:2: expected a time not before the previous event's (0.1), got \"0.05\""}));

// The inner catch checks the message, then throws again so that EXPECT_THROW can check the type.
// If nothing is thrown, EXPECT_THROW fails.
TEST(InputScript, AMissingFileIsAnErrorNamingIt) {
  EXPECT_THROW(
      {
        try {
          LoadInputScript("/nonexistent/run.txt");
        } catch (const InputScriptError& e) {
          EXPECT_STREQ(e.what(), "/nonexistent/run.txt: cannot be read (missing or no permission)");
          throw;
        }
      },
      InputScriptError);
}

struct FrameCase {
  float frameTime;
  const char* time;
  uint64_t frame;  // the first frame whose clock reaches the time
};

class ScriptedPress : public UiFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ScriptedPress, ReachesItsHandlerInTheFrameWhoseClockReachesItsTime) {
  GameObject& zone = Item(MakeCanvas(), "PlayingZone", {0, 0}, {1080, 1920});
  zone.AddComponent<PointerArea>().onDown.Add(ProbeOn(zone), "Down");
  InputScript script = ParseInputScript(std::string(GetParam().time) + " down Canvas/PlayingZone", "run.txt");
  world.Provide(std::make_unique<ScriptedInput>(std::move(script), input));
  uint64_t pressedIn = 0;
  // The limit of 100 frames ends the loop when the press never comes; pressedIn then stays 0,
  // which matches no row.
  while (pressedIn == 0 && world.frameCount() < 100) {
    world.Tick(GetParam().frameTime);
    if (!journal().empty()) pressedIn = world.frameCount();
  }
  EXPECT_EQ(pressedIn, GetParam().frame);
}

// With 0.02 s frames, 0.1 is due in frame 5, and rounding in the summed clock must not push it to
// 6. For 0.11, frame 5 is too early at 0.10 and frame 6 reaches 0.12. With 1/35 s frames, 17 give
// 0.486 and 18 give 0.514, so 0.5 falls in frame 18.
INSTANTIATE_TEST_SUITE_P(Table, ScriptedPress,
                         ::testing::Values(FrameCase{0.02f, "0", 1}, FrameCase{0.02f, "0.1", 5},
                                           FrameCase{0.02f, "0.11", 6}, FrameCase{1.f / 35.f, "0.5", 18}));

TEST_F(UiFixture, AScriptedClickAtAPixelPressesWhatLiesThere) {
  GameObject& zone = Item(MakeCanvas(), "PlayingZone", {0, 0}, {200, 200});
  auto& area = zone.AddComponent<PointerArea>();
  area.onDown.Add(ProbeOn(zone), "Down");
  area.onUp.Add(ProbeOn(zone), "Up");
  // The first click hits the zone at the screen's centre and gives both Down and Up in one frame.
  // The second lies near a corner, outside the zone, and adds nothing.
  world.Provide(std::make_unique<ScriptedInput>(ParseInputScript("0 click 270,480\n0 click 10,10", "run.txt"), input));
  world.Tick(0.02f);
  EXPECT_EQ(journal(), (std::vector<std::string>{"PlayingZone.Down", "PlayingZone.Up"}));
}

}  // namespace
}  // namespace sb::test
