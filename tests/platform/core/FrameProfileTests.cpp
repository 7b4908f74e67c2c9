/*
 * Feeds known durations to the frame profile and checks the figures it derives. Phase times add up
 * until EndFrame closes the frame, and mean and maximum are then taken over frames, not over
 * single Add calls. The last test reads the profile that a world fills during Tick.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "TestComponents.h"
#include "platform/core/FrameProfile.h"

namespace sb::test {
namespace {

using std::chrono::microseconds;

TEST(FrameProfile, PhasesFoldPerFrameIntoMeanAndMaximum) {
  FrameProfile p;
  int a = p.AddPhase("a");
  // Adding a name again gives back the same index instead of a second phase.
  EXPECT_EQ(p.AddPhase("a"), a);
  int b = p.AddPhase("b");
  // Frame 1: phase a runs twice (two physics steps, say); frame 2: once.
  p.Add(a, microseconds(10));
  p.Add(a, microseconds(30));
  p.Add(b, microseconds(5));
  p.EndFrame(microseconds(100));
  p.Add(a, microseconds(20));
  // Frame totals are now 10 + 30 = 40 and 20 for a, and 5 and 0 for b.
  p.EndFrame(microseconds(300));
  auto phases = p.phases();
  ASSERT_EQ(phases.size(), 2u);
  EXPECT_EQ(phases[0].name, "a");
  EXPECT_DOUBLE_EQ(phases[0].meanMicros, 30.0);
  EXPECT_DOUBLE_EQ(phases[0].maxMicros, 40.0);
  // A frame without the phase counts as zero: (5 + 0) / 2 = 2.5.
  EXPECT_DOUBLE_EQ(phases[1].meanMicros, 2.5);
  EXPECT_DOUBLE_EQ(phases[1].maxMicros, 5.0);
  EXPECT_DOUBLE_EQ(p.frameMaxMicros(), 300.0);
}

TEST(FrameProfile, FramePercentiles) {
  FrameProfile p;
  for (int i = 1; i <= 100; ++i) p.EndFrame(microseconds(i));
  // With frames of 1 to 100 microseconds the percentile equals the rank, and the tolerance of 1
  // leaves the choice of neighbouring rank open.
  EXPECT_NEAR(p.FramePercentileMicros(0.5), 50.0, 1.0);
  EXPECT_NEAR(p.FramePercentileMicros(0.99), 99.0, 1.0);
  EXPECT_DOUBLE_EQ(p.FramePercentileMicros(1.0), 100.0);
}

TEST(FrameProfile, TheWorldTimesEachPhaseOfTick) {
  World world;
  world.CreateObject("o").AddComponent<Recorder>();
  for (int i = 0; i < 3; ++i) {
    world.Tick(0.02f);
    // The test closes the profile's frame itself, after Tick has added the phase times.
    world.profile().EndFrame(microseconds(1));
  }
  std::vector<std::string> names;
  for (const auto& phase : world.profile().phases()) names.push_back(phase.name);
  EXPECT_EQ(names, (std::vector<std::string>{"physics", "starts", "events", "updates", "delayed_calls", "tasks",
                                             "destruction"}));
  EXPECT_GT(world.profile().phases()[3].maxMicros, 0.0);  // the updates took some time
}

}  // namespace
}  // namespace sb::test
