// What the app gets: every SDK service in the world, and the build's identifiers.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/JsonlAnalytics.h"
#include "platform/sdk/RecordingHaptics.h"
#include "platform/sdk/RecordingUrlOpener.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/TempFolder.h"

namespace sb {
namespace {

TEST(SdkServices, AHeadlessWorldGetsEveryServiceAndNoDevice) {
  test::SdkTempFolder folder;
  World world;
  ProvideSdkServices(world, {.dataDir = folder.str(), .adFill = AdFill::Offline, .headless = true, .lockstep = true});

  ASSERT_NE(world.Get<AdsSdk>(), nullptr);
  EXPECT_GT(world.Get<AdsSdk>()->network().lockstepLatency(), 0) << "headless runs repeat";
  EXPECT_NE(dynamic_cast<JsonlAnalytics*>(world.Get<Analytics>()), nullptr);
  EXPECT_NE(dynamic_cast<RecordingHaptics*>(world.Get<Haptics>()), nullptr);
  EXPECT_NE(dynamic_cast<RecordingUrlOpener*>(world.Get<UrlOpener>()), nullptr);
}

// Lockstep follows its own setting: a window in lockstep (the browser's picture checks) waits for
// game time like a headless run.
TEST(SdkServices, AdAnswersWaitForGameTimeOnlyInLockstep) {
  test::SdkTempFolder folder;
  for (bool lockstep : {false, true}) {
    World world;
    ProvideSdkServices(world,
                       {.dataDir = folder.str(), .adFill = AdFill::Offline, .headless = true, .lockstep = lockstep});
    EXPECT_EQ(world.Get<AdsSdk>()->network().lockstepLatency() > 0, lockstep);
  }
}

}  // namespace
}  // namespace sb
