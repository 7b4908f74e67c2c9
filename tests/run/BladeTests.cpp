/*
 * Presses and releases the blade in a RunWorld and follows its local z, 0 when raised and 1 when
 * lowered, and its x tilt, 0 or 45 degrees. Touches come either through the play area with Press
 * and Release, or straight from the controller's MouseDown and MouseUp. The blade then moves only
 * as Run or Frame lets time pass, so tests wait out the 0.2 s slide before checking a rest
 * position. PlaceKnife comes before the first touch in each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "run/RunFixture.h"

namespace sb::test {
namespace {

constexpr const char* kPlayArea = "Canvas/PlayingZone";

float Depth(RunWorld& w) { return w.blade().transform().localPosition().z; }
float Tilt(RunWorld& w) { return w.blade().transform().eulerAngles().x; }

TEST(BladeControl, HoldingLowersAndTiltsTheBladeAndReleasingRaisesIt) {
  RunWorld w;
  w.PlaceKnife();
  float y = w.blade().transform().localPosition().y;
  w.Press(kPlayArea);
  w.Run(0.3f);
  // Compared exactly, as the slide must end on its target and leave x and y alone. The angles get
  // a tolerance.
  EXPECT_EQ(w.blade().transform().localPosition(), Vec3(0, y, 1));
  EXPECT_LT(Distance(w.blade().transform().eulerAngles(), Vec3(45, 0, 180)), 0.1f);
  w.Release(kPlayArea);
  w.Run(0.3f);
  EXPECT_EQ(w.blade().transform().localPosition(), Vec3(0, y, 0));
  EXPECT_LT(Distance(w.blade().transform().eulerAngles(), Vec3(0, 0, 180)), 0.1f);
}

// Press, release, press, release through the play area: held, the blade follows the finger; with
// tap-to-toggle, each press flips it and releases do nothing. Each move is the same eased slide.
TEST(BladeControl, TapToToggleFlipsTheBladeAtEachPressWithTheHeldModesSlide) {
  constexpr int kSteps = 4, kFrames = 11;  // 0.31 s a step: the slide takes 0.2 s
  struct Mode {
    int tapToggle;
    float rest[kSteps];
    std::vector<float> slides[kSteps];  // depth frame by frame
  };
  // Depths after press, release, press, release. Held, the blade goes 1, 0, 1, 0; toggled, the
  // first press lowers it, the release leaves it at 1, the second press raises it and the last
  // release leaves it at 0.
  Mode modes[] = {{0, {1, 0, 1, 0}, {}}, {1, {1, 1, 0, 0}, {}}};
  for (Mode& m : modes) {
    SCOPED_TRACE(m.tapToggle);
    RunWorld w;
    w.prefs->SetInt("TapToggle", m.tapToggle);
    w.PlaceKnife();
    for (int step = 0; step < kSteps; ++step) {
      step % 2 == 0 ? w.Press(kPlayArea) : w.Release(kPlayArea);
      for (int i = 0; i < kFrames; ++i) {
        w.Frame();
        m.slides[step].push_back(Depth(w));
      }
      EXPECT_EQ(Depth(w), m.rest[step]) << "after step " << step;
      EXPECT_NEAR(Tilt(w), m.rest[step] * 45.f, 0.1f) << "after step " << step;
    }
  }
  EXPECT_EQ(modes[1].slides[0], modes[0].slides[0]) << "a toggled press lowers as a held one";
  // The raising move is step 2 when toggled but step 1 when held, so those two are compared, frame
  // by frame and exactly.
  EXPECT_EQ(modes[1].slides[2], modes[0].slides[1]) << "a toggled press raises as a release";
}

TEST(BladeControl, AQuickTapTurnsBackFromWhereTheBladeIs) {
  RunWorld w;
  w.PlaceKnife();
  w.Press(kPlayArea);
  w.Run(0.1f);
  // Copied before the release, so that the checks below ask about the press's own tasks whatever
  // the controller's fields hold by then.
  TaskHandle slide = w.controller().knifeMovementTask, tilt = w.controller().knifeRotationTask;
  ASSERT_TRUE(w.world->IsRunning(slide));
  w.Release(kPlayArea);
  w.Frame();  // the release arrives
  EXPECT_FALSE(w.world->IsRunning(slide)) << "the press's slide is stopped";
  EXPECT_FALSE(w.world->IsRunning(tilt)) << "and its tilt";
  EXPECT_LT(Tilt(w), 45.f);
  float turnedAt = Depth(w);
  EXPECT_GT(turnedAt, 0.f);
  EXPECT_LT(turnedAt, 1.f);
  float deepest = turnedAt;
  for (int i = 0; i < 10; ++i) {
    w.Frame();
    deepest = std::max(deepest, Depth(w));
  }
  EXPECT_EQ(deepest, turnedAt) << "never reaches the lowered position";
  EXPECT_EQ(Depth(w), 0.f);
  // The controller may keep an empty handle or one of a finished task; both count as no slide.
  EXPECT_FALSE(w.controller().knifeMovementTask && w.world->IsRunning(w.controller().knifeMovementTask));
}

TEST(BladeControl, ReleasingSwitchesOffWallSparks) {
  RunWorld w;
  w.PlaceKnife();
  w.mover().MakeSparks(1);
  w.controller().MouseUp();
  // No frame has run since MouseUp, so the sparks must go off within the call.
  EXPECT_FALSE(w.knife().Find("SparkParticle/Rock")->activeSelf());
}

TEST(BladeControl, TouchesAreIgnoredWhileTheSettingsPanelIsOpen) {
  RunWorld w;
  w.PlaceKnife();
  w.menu().inSettings = true;
  w.Press(kPlayArea);
  w.Run(0.3f);
  EXPECT_EQ(Depth(w), 0.f) << "a press does not lower the blade";

  w.menu().inSettings = false;
  // The blade is lowered while the panel is closed, and the panel opens only before the release.
  // Blade and sparks both staying as they were shows that the whole release is ignored.
  w.controller().MouseDown();
  w.Run(0.3f);
  w.mover().MakeSparks(0);
  w.menu().inSettings = true;
  w.controller().MouseUp();
  w.Run(0.3f);
  EXPECT_EQ(Depth(w), 1.f) << "a release does not raise a lowered blade";
  EXPECT_NEAR(Tilt(w), 45.f, 0.1f);
  EXPECT_TRUE(w.knife().Find("SparkParticle/Brick")->activeSelf());
}

TEST(BladeControl, WithoutAMenuTouchesAlwaysAct) {
  RunWorld w;
  w.PlaceKnife();
  w.controller().menu = nullptr;
  w.controller().MouseDown();
  w.Run(0.3f);
  EXPECT_EQ(Depth(w), 1.f);
}

}  // namespace
}  // namespace sb::test
