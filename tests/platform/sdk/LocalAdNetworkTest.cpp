// The desktop's house-ad network behind the SDK: fill, no fill and offline, answered from its worker.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/LocalAdNetwork.h"

namespace sb {
namespace {

// What the ad's callbacks reported. The message stays empty after a successful load, which is what
// the filled cases expect.
struct Outcome {
  std::optional<bool> loaded;  // empty until an answer came
  std::string message;
};

class LocalAdNetworkTest : public testing::Test {
 protected:
  World world;

  AdsSdk& MakeSdk(AdFill fill, bool lockstep, float latency = 0.05f) {
    LocalAdSettings settings;
    settings.fill = fill;
    settings.lockstep = lockstep;
    settings.latencySeconds = latency;
    return world.Provide<AdsSdk>(std::make_unique<AdsSdk>(std::make_unique<LocalAdNetwork>(settings)));
  }
  // Both callbacks keep a reference to outcome, so it must stay alive while the world is ticked.
  // Call this before the first tick after Load, or an answer could go unseen.
  static void Watch(Ad& ad, Outcome& outcome) {
    ad.onLoaded = [&] { outcome.loaded = true; };
    ad.onFailedToLoad = [&](const AdError& e) {
      outcome.loaded = false;
      outcome.message = e.message;
    };
  }
};

// One row of the table: how the network behaves, which kind of ad asks, and what its callbacks
// should report. The message is "" where the ad loads, since onFailedToLoad doesn't run then.
struct FillCase {
  AdFill fill;
  AdFormat format;
  bool loaded;
  const char* message;
};

class LocalAdFillTest : public LocalAdNetworkTest, public testing::WithParamInterface<FillCase> {};

std::unique_ptr<Ad> Create(AdsSdk& sdk, AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return sdk.CreateBannerView("banner", AdSize::SmartBanner, AdPosition::Bottom);
    case AdFormat::Interstitial:
      return sdk.CreateInterstitialAd("inter");
    case AdFormat::Rewarded:
      return sdk.CreateRewardedAd("rewarded");
  }
  // Reached only by a value outside the three formats, which no row of the table uses.
  return nullptr;
}

TEST_P(LocalAdFillTest, AnswersEveryLoadAfterItsLatency) {
  const FillCase& c = GetParam();
  AdsSdk& sdk = MakeSdk(c.fill, /*lockstep=*/true);
  // Optional, so that a callback that never ran fails the last check: an empty optional equals
  // neither true nor false.
  std::optional<bool> online;
  sdk.Initialize([&](const InitializationStatus& s) { online = s.online; });
  auto ad = Create(sdk, c.format);
  Outcome outcome;
  Watch(*ad, outcome);
  ad->Load(AdRequest{});

  for (int i = 0; i < 3; ++i) world.Tick(0.02f);  // 0.06 s: past the 0.05 s latency
  ASSERT_TRUE(outcome.loaded.has_value());
  EXPECT_EQ(*outcome.loaded, c.loaded);
  EXPECT_EQ(ad->IsLoaded(), c.loaded);
  EXPECT_EQ(outcome.message, c.message);
  EXPECT_EQ(online, c.fill != AdFill::Offline);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, LocalAdFillTest,
    testing::Values(FillCase{AdFill::Fill, AdFormat::Banner, true, ""},
                    FillCase{AdFill::Fill, AdFormat::Rewarded, true, ""},
                    FillCase{AdFill::NoFill, AdFormat::Interstitial, false, "No fill"},
                    FillCase{AdFill::Offline, AdFormat::Banner, false, "Network error: no connection"},
                    FillCase{AdFill::Offline, AdFormat::Rewarded, false, "Network error: no connection"}));

TEST_F(LocalAdNetworkTest, LockstepAnswersCountAtTheSameGameTimeOnEveryRun) {
  AdsSdk& sdk = MakeSdk(AdFill::Fill, /*lockstep=*/true, /*latency=*/0.1f);
  auto ad = sdk.CreateInterstitialAd("inter");
  ad->Load(AdRequest{});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the worker has answered already...

  for (int i = 0; i < 3; ++i) world.Tick(0.03f);
  EXPECT_FALSE(ad->IsLoaded()) << "...but 0.09 s of game time is not yet 0.1 s";
  // The fourth frame brings game time to 0.12 s, past the latency.
  world.Tick(0.03f);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(LocalAdNetworkTest, AFreeRunningNetworkIsAnsweredWheneverItsWorkerIsDone) {
  AdsSdk& sdk = MakeSdk(AdFill::Fill, /*lockstep=*/false, /*latency=*/0.01f);
  auto ad = sdk.CreateRewardedAd("rewarded");
  Outcome outcome;
  Watch(*ad, outcome);
  ad->Load(AdRequest{});
  // Without lockstep the answer depends on real time, so the loop sleeps between frames to let the
  // worker finish. It gives up after 500 frames, at least 5 s, so a lost answer fails the test
  // instead of hanging it.
  for (int frame = 0; frame < 500 && !outcome.loaded; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    world.Tick(0.02f);
  }
  // Fails both when no answer came (empty) and when the load was refused (false).
  ASSERT_EQ(outcome.loaded, true);
  // MakeSdk leaves the reward settings alone, so the ad must carry the default reward.
  EXPECT_EQ(ad->reward().type, LocalAdSettings{}.reward.type);
}

TEST(AdFillNames, RoundTrip) {
  // Each name must lead back to its own value; an unknown name gives an empty optional, not a
  // default fill.
  for (AdFill fill : {AdFill::Fill, AdFill::NoFill, AdFill::Offline}) EXPECT_EQ(AdFillFromName(AdFillName(fill)), fill);
  EXPECT_FALSE(AdFillFromName("sometimes").has_value());
}

}  // namespace
}  // namespace sb
