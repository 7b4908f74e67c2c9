/*
 * Feeds three equal frames into a world's profile and checks the overlay's text: the costlier
 * phase first, its time in milliseconds, and a mention of objects.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/FrameOverlay.h"
#include "platform/core/World.h"

namespace sb::test {
namespace {

using std::chrono::microseconds;

TEST(FrameOverlay, ListsTheCostliestPhasesFirstWithTheirSmoothedTimes) {
  World world;
  FrameProfile& profile = world.profile();
  // Registered before render although it is cheaper, so listing phases in order of registration
  // would fail the test.
  int physics = profile.AddPhase("physics");
  int render = profile.AddPhase("render");
  FrameOverlay overlay;
  // Equal frames keep smoothing out of the sum: 4000 microseconds each time must read 4.00 ms.
  for (int i = 0; i < 3; ++i) {
    profile.Add(render, microseconds(4000));
    profile.Add(physics, microseconds(1000));
    profile.EndFrame(microseconds(5000));
    overlay.RecordPhases(profile);
  }
  std::string text = overlay.Describe(world);
  std::size_t at = text.find("render");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_LT(at, text.find("physics")) << text;
  EXPECT_NE(text.find("4.00 ms"), std::string::npos) << text;
  EXPECT_NE(text.find("objects"), std::string::npos) << text;
}

}  // namespace
}  // namespace sb::test
