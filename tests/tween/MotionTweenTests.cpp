// Slides, turns, scaling and switching objects on and off.
#include <algorithm>
#include <cmath>

#include "TweenFixture.h"
#include "platform/core/Log.h"

namespace sb::test {
namespace {

// Steps tween tasks in 1/35 s frames and checks what they leave on the target's transform or
// active flag. Start hands a task to the starter component, and the moves take their first step
// right there, so some values are checked before any tick. One-second tweens may take 35 or 36
// frames, because summed float frame times can land just short of 1.
TEST_F(TweenTest, MoveRoutineRunsItsWholeTimeEvenAtItsTarget) {
  t().SetLocalPosition({7, 0, 0});
  TaskHandle h = Start(LerpFunctions::Move_Routine(&object, {7, 0, 0}, 1));
  int frames = 0, rewrites = 0;
  while (world.IsRunning(h) && frames < 100) {
    t().SetLocalPosition({0, 0, 0});  // moved away between frames...
    world.Tick(kFrame);
    ++frames;
    if (t().localPosition() == Vec3(7, 0, 0)) ++rewrites;  // ...and put back by the step
  }
  EXPECT_GE(frames, 35);
  EXPECT_LE(frames, 36);
  EXPECT_EQ(rewrites, frames - 1);  // every frame but the one whose end test finished it
}

TEST_F(TweenTest, MoveRoutineFollowsTheEasedCurveAndEndsOnTarget) {
  const Vec3 to{1.3f, -2.7f, 5.1f};
  TaskHandle h = Start(LerpFunctions::Move_RoutineNotLocal(&object, to, 0.5f));
  for (int step = 1; world.IsRunning(h); ++step) {
    // Step 1 already ran inside Start, so each value is checked before the tick. The parent sits
    // at x 10, hence the world-space start; step 1 gives Eased(2/35), about 0.00026, and x about
    // 9.998.
    float expected = Lerp(10.f, to.x, Eased(float(step) * kFrame / 0.5f));
    EXPECT_NEAR(t().position().x, expected, 1e-4f) << "step " << step;
    world.Tick(kFrame);
  }
  EXPECT_NEAR(Distance(t().position(), to), 0.f, 1e-6f);
}

TEST_F(TweenTest, StoppedSlideStaysAndTheNextStartsFromThere) {
  TaskHandle slide = Start(LerpFunctions::lerpByTime(&object, {7, 0, 0}, 1, 0));
  Frames(10);
  starter.StopTask(slide);
  const Vec3 stopped = t().localPosition();
  EXPECT_GT(stopped.x, 1.f);
  EXPECT_LT(stopped.x, 3.f);
  Frames(5);
  EXPECT_EQ(t().localPosition(), stopped);

  TaskHandle back = Start(LerpFunctions::Move_Routine(&object, {0, 0, 0}, 0.5f));
  EXPECT_TRUE(world.IsRunning(back));
  // One frame is 2/35 of the half second, and it counts from the stopped position, not from the
  // first slide's start or target.
  EXPECT_EQ(t().localPosition().x, Lerp(stopped.x, 0.f, Eased(kFrame * (1.f / 0.5f))));
}

TEST_F(TweenTest, TaskStopsWithItsStartersObjectAndLeavesThePropertyBe) {
  TaskHandle h = Start(LerpFunctions::scaleByTime(&object, {3, 3, 3}, 1, 0));
  Frames(5);
  const Vec3 scale = t().localScale();
  // The scaled object itself stays active, so only the starter's state can end the task.
  starter.gameObject().SetActive(false);
  Frames(3);
  EXPECT_FALSE(world.IsRunning(h));
  EXPECT_EQ(t().localScale(), scale);
}

TEST_F(TweenTest, RatioLawWithAccuracyStopsShortWithoutSnapping) {
  TaskHandle exact = Start(LerpFunctions::lerpByTime(&object, {7, 0, 0}, 1, 0));
  int frames = FramesUntilDone(exact);
  EXPECT_GE(frames, 35);
  EXPECT_LE(frames, 36);
  EXPECT_EQ(t().localPosition(), Vec3(7, 0, 0));

  // Going from 7 back to 0 leaves the untravelled rest as a positive x; a snap would make it
  // exactly 0.
  TaskHandle loose = Start(LerpFunctions::lerpByTime(&object, {0, 0, 0}, 1, 0.5f));
  ASSERT_GE(FramesUntilDone(loose), 0);
  EXPECT_GT(t().localPosition().x, 0.f);
  EXPECT_LE(t().localPosition().x, 0.5f);
}

TEST_F(TweenTest, MoveXLeavesYAndZToOthers) {
  t().SetLocalPosition({0, 2, 3});
  Start(LerpFunctions::moveXByTime(&object, 7, 1, 0));
  const float x = t().localPosition().x;
  // Only y and z change here; a step that wrote back the whole starting vector would restore 2 and
  // 3.
  t().SetLocalPosition({x, 5, 6});
  world.Tick(kFrame);
  EXPECT_GT(t().localPosition().x, x);
  EXPECT_EQ(t().localPosition().y, 5.f);
  EXPECT_EQ(t().localPosition().z, 6.f);
}

TEST_F(TweenTest, RotateTowardsANegativeAngleEndsByRatioAfterItsTime) {
  TaskHandle h = Start(LerpFunctions::rotateByTime(&object, {0, -90, 0}, 1, 0.05f));
  int frames = FramesUntilDone(h);
  EXPECT_GE(frames, 35);
  EXPECT_LE(frames, 36);
  EXPECT_NEAR(t().eulerAngles().y, 270.f, 0.1f);  // read back in 0..360
}

TEST_F(TweenTest, RotateInterpolatesEachAngleWithoutWrapping) {
  t().SetEulerAngles({0, 350, 0});
  TaskHandle h = Start(LerpFunctions::rotateByTime(&object, {0, 10, 0}, 1, 0.05f));
  float closestTo180 = 360.f;
  while (world.IsRunning(h)) {
    closestTo180 = std::min(closestTo180, std::abs(t().eulerAngles().y - 180.f));
    world.Tick(kFrame);
  }
  // An even sweep of 340 degrees over 35 frames turns about 9.71 a frame, so the samples either
  // side of 180 are about 4.86 away, just inside the limit.
  EXPECT_LT(closestTo180, 5.f);  // the long way round, through 180
  EXPECT_NEAR(t().eulerAngles().y, 10.f, 0.5f);
}

TEST_F(TweenTest, SmoothMoveByTimeFollowsTheClockAndEndsShort) {
  TaskHandle h = Start(LerpFunctions::smoothMoveByTime(&object, {7, 0, 0}, 1));
  EXPECT_EQ(t().localPosition().x, 0.f);  // the clock has not moved yet in the starting frame
  Frames(10);
  EXPECT_NEAR(t().localPosition().x, 7.f * 10.f * kFrame, 1e-4f);
  ASSERT_GE(FramesUntilDone(h), 0);
  EXPECT_LT(t().localPosition().x, 7.f);
  // Two frames of travel are 7 * 2 / 35 = 0.4, so the end must lie between 6.6 and 7.
  EXPECT_GT(t().localPosition().x, 7.f * (1.f - 2.f * kFrame));
}

TEST_F(TweenTest, SmoothMoveCoversAShareOfTheRestEachFrame) {
  TaskHandle h = Start(LerpFunctions::smoothMove(&object, {8, 0, 0}, 0.5f, 0.01f));
  EXPECT_EQ(t().localPosition().x, 4.f);
  world.Tick(kFrame);
  EXPECT_EQ(t().localPosition().x, 6.f);
  ASSERT_GE(FramesUntilDone(h), 0);
  EXPECT_LT(t().localPosition().x, 8.f);  // no final snap
  // The gap halves each frame: 8/512 is still above 0.01, 8/1024 is about 0.008, so x ends near
  // 7.992.
  EXPECT_GE(t().localPosition().x, 7.99f);
}

TEST_F(TweenTest, DeactivateAndActivateWaitTheirTime) {
  GameObject& other = world.CreateObject("other");
  other.SetActive(false);
  TaskHandle off = Start(LerpFunctions::Deactivate(&object, 0.2f));
  TaskHandle on = Start(LerpFunctions::Activate(&other, 0.2f));
  Frames(6);
  EXPECT_TRUE(object.activeSelf());
  EXPECT_FALSE(other.activeSelf());
  Frames(2);  // 0.2 s is 7 frames, give or take the last bit of the clock
  EXPECT_FALSE(object.activeSelf());
  EXPECT_TRUE(other.activeSelf());
  EXPECT_FALSE(world.IsRunning(off));
  EXPECT_FALSE(world.IsRunning(on));
}

TEST_F(TweenTest, DeactivateOfAnObjectDestroyedDuringTheDelayDoesNothing) {
  TaskHandle h = Start(LerpFunctions::Deactivate(&object, 0.5f));
  Frames(3);
  world.Destroy(object);
  // Opened after the destroy, so it holds only what is logged during the wait. The 23 frames in
  // total outlast the delay's 17.5.
  log::Capture capture;
  Frames(20);
  EXPECT_FALSE(world.IsRunning(h));
  EXPECT_TRUE(parent.activeSelf());
  EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
}  // namespace sb::test
