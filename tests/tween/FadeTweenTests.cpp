// Fades, fill amounts, volumes and the counting text.
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Log.h"

namespace sb::test {
namespace {

// The limit and the value the fade lands on differ in the last bits, so an end rule that asks for
// equality does not hold and the task runs on until it is stopped.
TEST_F(TweenTest, FadeTowardsALimitItCannotReachKeepsWriting) {
  RawImage& raw = Raw(1);
  TaskHandle h = Start(LerpFunctions::alphaToZeroRaw(&raw, 0.1f, 0.1f));
  Frames(10);
  const float end = 1.f + (0.1f - 1.f);  // what lerp gives in single precision
  EXPECT_EQ(end, 0.100000024f);
  EXPECT_EQ(raw.color.a, end);
  // Disturbs the alpha from outside. That it is back at exactly the same end value later shows the
  // task is still writing, not merely still listed as running.
  raw.color.a = 0.5f;
  Frames(100);
  EXPECT_TRUE(world.IsRunning(h));
  EXPECT_EQ(raw.color.a, end);
  starter.StopTask(h);
  // The same disturbance after the stop has to survive a frame, which proves that StopTask ended
  // the writes.
  raw.color.a = 0.5f;
  world.Tick(kFrame);
  EXPECT_EQ(raw.color.a, 0.5f);
}

TEST_F(TweenTest, FadeChangesAlphaAloneAndKeepsColourChangesMadeMeanwhile) {
  UiImage& img = Image(1);
  TaskHandle h = Start(LerpFunctions::alphaToZero(&img, 1));
  Frames(5);
  const float alpha = img.color.a;
  // Changes the colour but puts back the alpha just read, so a lower alpha after the next tick can
  // only come from the fade.
  img.color = {1, 0, 0, alpha};
  world.Tick(kFrame);
  EXPECT_EQ(img.color.r, 1.f);
  EXPECT_EQ(img.color.g, 0.f);
  EXPECT_LT(img.color.a, alpha);
  ASSERT_GE(FramesUntilDone(h), 0);
  EXPECT_EQ(img.color, (Color{1, 0, 0, 0}));
}

// One row of the table below. start puts the component on the fixture's object and returns the
// task for it; read looks at the value again once the task is over. A tolerance of 0 demands that
// the fade lands exactly on its target.
struct FadeEndCase {
  const char* name;
  std::function<std::unique_ptr<Task>(TweenTest&)> start;
  std::function<float(TweenTest&)> read;
  float target;
  float tolerance;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const FadeEndCase& c, std::ostream* os) { *os << c.name; }

struct FadeEnd : TweenTest, ::testing::WithParamInterface<FadeEndCase> {};

// Each fade runs for about its time and ends at its last write, within its tolerance of the target.
TEST_P(FadeEnd, EndsWithinItsToleranceAfterAboutItsTime) {
  const FadeEndCase& c = GetParam();
  // The range is wide because fades with a tolerance may stop before their full second. A task
  // that does not finish gives a negative count, which the lower bound catches.
  int frames = FramesUntilDone(Start(c.start(*this)));
  EXPECT_GE(frames, 20);
  EXPECT_LE(frames, 36);
  EXPECT_NEAR(c.read(*this), c.target, c.tolerance);
}

// The component helpers take the starting value: Image(1) starts opaque, Label(0) transparent, and
// Image(1, 0) opaque with an empty fill.
INSTANTIATE_TEST_SUITE_P(
    Fades, FadeEnd,
    ::testing::Values(
        FadeEndCase{"alphaToZero", [](TweenTest& f) { return LerpFunctions::alphaToZero(&f.Image(1), 1); },
                    [](TweenTest& f) { return f.imageAlpha(); }, 0.f, 0.f},
        FadeEndCase{"alphaToOneText", [](TweenTest& f) { return LerpFunctions::alphaToOneText(&f.Label(0), 1); },
                    [](TweenTest& f) { return f.textAlpha(); }, 1.f, 0.f},
        FadeEndCase{"fromAlphaToAlpha",
                    [](TweenTest& f) { return LerpFunctions::fromAlphaToAlpha(&f.Image(1), 1, 0.5f, 1); },
                    [](TweenTest& f) { return f.imageAlpha(); }, 0.5f, 0.01f},
        FadeEndCase{"smoothFillAmount",
                    [](TweenTest& f) { return LerpFunctions::smoothFillAmount(&f.Image(1, 0), 0.25f, 1); },
                    [](TweenTest& f) { return f.object.GetComponent<UiImage>()->fillAmount; }, 0.25f, 0.001f},
        FadeEndCase{"smoothAudioFloat",
                    [](TweenTest& f) { return LerpFunctions::smoothAudioFloat(&f.Source(1), 0.3f, 1); },
                    [](TweenTest& f) { return f.object.GetComponent<AudioSource>()->volume; }, 0.3f, 0.01f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// shown lists each text in the order it appears, one per frame; an empty list means the task must
// not write.
struct CountCase {
  const char* name;
  int from, to;
  std::vector<std::string> shown;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

struct Count : TweenTest, ::testing::WithParamInterface<CountCase> {};

TEST_P(Count, ShowsEachFramesNumberAndEndsOnTheTarget) {
  const CountCase& c = GetParam();
  Text& text = Label();
  // A marker that no count can produce, so a run that writes nothing can be told from one that
  // writes its number.
  text.text = "start";
  TaskHandle h = Start(LerpFunctions::smoothNumberChange(&object, c.from, c.to, 3));
  std::vector<std::string> shown;  // one write per frame, the first in the starting one
  // The text is read before each tick, so the final number is recorded only because the task is
  // still running after writing it and ends one step later. The limit of 100 frames stops a task
  // that does not end from hanging the test.
  for (int frames = 0; world.IsRunning(h) && frames < 100; ++frames) {
    shown.push_back(text.text);
    world.Tick(kFrame);
  }
  EXPECT_EQ(shown, c.shown);
  if (c.shown.empty()) {
    EXPECT_EQ(text.text, "start");  // equal ends write nothing
  }
}

// The numbers fit a step of a tenth of what is left, cut to a whole number, plus one: from 0 to
// 100 that is 10 + 1 = 11, then 8 + 1 gives 20. When the step comes within one of the target it
// snaps, so 98 is followed by 100 and not 99, and 5 goes straight to 7. Counting down mirrors
// this.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Count,
    ::testing::Values(
        CountCase{"Up", 0, 100, {"11", "20", "29", "37", "44", "50", "56", "61", "65", "69", "73", "76", "79",
                                 "82", "84", "86", "88", "90", "92", "93", "94", "95", "96", "97", "98", "100"}},
        CountCase{"Down", 100, 0, {"89", "80", "71", "63", "56", "50", "44", "39", "35", "31", "27", "24", "21",
                                   "18", "16", "14", "12", "10", "8",  "7",  "6",  "5",  "4",  "3",  "2",  "0"}},
        CountCase{"LastUnitSnaps", 5, 7, {"7"}},
        CountCase{"Negative", 0, -15, {"-2", "-4", "-6", "-7", "-8", "-9", "-10", "-11", "-12", "-13", "-15"}},
        CountCase{"Equal", 42, 42, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TweenTest, CountingOnAnObjectWithoutTextIsReported) {
  // The capture has to exist before Start, because the report is made inside the starting call and
  // the task is over when it returns.
  log::Capture capture;
  TaskHandle h = Start(LerpFunctions::smoothNumberChange(&object, 0, 10, 1));
  EXPECT_FALSE(world.IsRunning(h));
  EXPECT_TRUE(capture.Contains("carries no text"));
}

}  // namespace
}  // namespace sb::test
