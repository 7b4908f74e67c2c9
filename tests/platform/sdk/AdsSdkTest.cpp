// The ads SDK's promises to the game: events from any thread reach the handlers on the main thread,
// once each, in order, in the next frame; shows without an ad fail cleanly; full-screen ads hold the
// screen until closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/RecordingAdNetwork.h"
#include "support/Misuse.h"

namespace sb {
namespace {

constexpr float kFrame = 0.02f;

class AdsSdkTest : public testing::Test {
 protected:
  World world;
  // The SDK takes ownership on the next line; this raw pointer only lets the tests drive the
  // network, and it is valid for as long as the SDK lives. It must stay declared between world and
  // sdk.
  RecordingAdNetwork* network = new RecordingAdNetwork;
  AdsSdk& sdk = world.Provide<AdsSdk>(std::make_unique<AdsSdk>(std::unique_ptr<AdNetwork>(network)));

  // Needs an earlier Load, because back() on an empty list is undefined.
  LoadCall LastLoad() const { return network->loads().back(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Loads `ad` and answers with a fill, delivered in one frame.
  void LoadFilled(Ad& ad) {
    ad.Load(AdRequest{});
    // The network's answer is only queued here; IsLoaded turns true once the frame has delivered
    // it.
    network->Fill(LastLoad(), Reward{5, "gems"});
    Frames(1);
    // A failed assertion leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(ad.IsLoaded());
  }
};

TEST_F(AdsSdkTest, EventsFromAWorkerReachTheMainThreadOnceInOrderInTheNextFrame) {
  auto ad = sdk.CreateInterstitialAd("unit");
  ad->Load(AdRequest{});
  // Taken on the main thread before the worker starts, so the worker does not touch the network's
  // list of loads.
  LoadCall call = LastLoad();
  std::vector<std::string> seen;
  std::vector<std::thread::id> threads;
  ad->onFailedToLoad = [&](const AdError& e) {
    seen.push_back(e.message);
    threads.push_back(std::this_thread::get_id());
  };

  std::thread worker([&] {
    // The same load is answered a hundred times, with numbered messages that show the order.
    // Repeated answers are not merged.
    for (int i = 0; i < 100; ++i) network->FailToLoad(call, std::to_string(i));
  });
  // Joining first guarantees that all hundred events are queued before the frame runs, and that
  // the vectors are read from one thread only.
  worker.join();
  EXPECT_TRUE(seen.empty()) << "nothing may run on the worker or before the frame";
  Frames(1);

  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], std::to_string(i));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  Frames(2);
  EXPECT_EQ(seen.size(), 100u) << "each event is delivered once";
}

TEST_F(AdsSdkTest, AnEventRaisedByAHandlerWaitsForTheNextFrame) {
  auto ad = sdk.CreateRewardedAd("unit");
  int failures = 0;
  ad->onFailedToLoad = [&](const AdError&) { ad->Show(); };  // not loaded: fails to show
  ad->onFailedToShow = [&](const AdError&) { ++failures; };
  ad->Load(AdRequest{});
  network->FailToLoad(LastLoad(), "No fill");

  // A frame delivers just the events that were waiting when it began. The failure raised by Show
  // inside the handler has to wait, so handlers that trigger one another cannot keep a single
  // frame busy for ever.
  Frames(1);
  EXPECT_EQ(failures, 0);
  Frames(1);
  EXPECT_EQ(failures, 1);
}

TEST_F(AdsSdkTest, InitializeCompletesOnTheMainThread) {
  bool online = false;
  sdk.Initialize([&](const InitializationStatus& s) { online = s.online; });
  // Even completion is an event: the SDK does not count as initialized until a frame has delivered
  // it.
  EXPECT_FALSE(sdk.initialized());
  Frames(1);
  EXPECT_TRUE(sdk.initialized());
  EXPECT_TRUE(online);
  EXPECT_EQ(network->initializeCalls(), 1);
}

TEST_F(AdsSdkTest, ShowWithoutALoadedAdFailsCleanly) {
  auto interstitial = sdk.CreateInterstitialAd("inter");
  auto rewarded = sdk.CreateRewardedAd("rewarded");
  int opened = 0;
  std::vector<std::string> showFailures;
  interstitial->onOpening = [&] { ++opened; };
  rewarded->onOpening = [&] { ++opened; };
  rewarded->onFailedToShow = [&](const AdError& e) { showFailures.push_back(e.message); };

  // The two kinds report differently: an interstitial's Show returns false at once, while a
  // rewarded ad tells its onFailedToShow handler in a later frame.
  EXPECT_FALSE(interstitial->Show());
  rewarded->Show();
  Frames(2);

  EXPECT_EQ(opened, 0);
  EXPECT_EQ(showFailures, std::vector<std::string>{"Ad not loaded"});
  EXPECT_FALSE(sdk.overlay().IsShowing());
  EXPECT_FALSE(sdk.IsBlockingInput());
}

TEST_F(AdsSdkTest, AShownInterstitialHoldsTheScreenUntilClosed) {
  auto ad = sdk.CreateInterstitialAd("inter");
  std::vector<std::string> events;
  ad->onOpening = [&] { events.push_back("opening"); };
  ad->onClosed = [&] { events.push_back("closed"); };
  LoadFilled(*ad);

  ASSERT_TRUE(ad->Show());
  EXPECT_FALSE(ad->IsLoaded()) << "a fill shows once";
  EXPECT_FALSE(ad->Show());
  // Input is blocked from the moment Show succeeds, one frame before the opening handler runs.
  EXPECT_TRUE(sdk.IsBlockingInput());
  EXPECT_EQ(sdk.overlay().format(), AdFormat::Interstitial);
  EXPECT_EQ(sdk.overlay().unitId(), "inter");
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"opening"});
  EXPECT_FALSE(sdk.Close()) << "the close control waits for its countdown";

  // The conversion to int cuts off any fraction, so one more frame makes sure the whole delay has
  // passed.
  Frames(int(AdsSdkSettings{}.closeDelaySeconds / kFrame) + 1);
  // An exact comparison: the countdown must stop at zero and not run below it.
  EXPECT_EQ(sdk.overlay().secondsUntilClose(), 0.f);
  ASSERT_TRUE(sdk.Close());
  // Closing frees the input immediately, but the closed event still takes the next frame to
  // arrive.
  EXPECT_FALSE(sdk.IsBlockingInput());
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(AdsSdkTest, AWatchedRewardedAdPaysItsRewardBeforeClosing) {
  auto ad = sdk.CreateRewardedAd("rewarded");
  std::vector<std::string> events;
  ad->onOpening = [&] { events.push_back("opening"); };
  // The amount is cast to int so that the text reads "5 gems", without decimals. The value comes
  // from the fill in LoadFilled.
  ad->onUserEarnedReward = [&](const Reward& r) { events.push_back(std::to_string(int(r.amount)) + " " + r.type); };
  ad->onClosed = [&] { events.push_back("closed"); };
  LoadFilled(*ad);

  ad->Show();
  Frames(int(AdsSdkSettings{}.closeDelaySeconds / kFrame) + 1);
  ASSERT_TRUE(sdk.Close());
  Frames(1);
  // The order matters to a game that resumes in onClosed: by then the reward has already been
  // paid.
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "5 gems", "closed"}));
}

TEST_F(AdsSdkTest, OnlyOneFullScreenAdAtATime) {
  auto interstitial = sdk.CreateInterstitialAd("inter");
  auto rewarded = sdk.CreateRewardedAd("rewarded");
  std::vector<std::string> showFailures;
  rewarded->onFailedToShow = [&](const AdError& e) { showFailures.push_back(e.message); };
  LoadFilled(*interstitial);
  // The second ad is loaded as well, so its failure can only come from the occupied screen. The
  // first ad must keep the overlay.
  LoadFilled(*rewarded);

  ASSERT_TRUE(interstitial->Show());
  rewarded->Show();
  Frames(1);
  EXPECT_EQ(showFailures, std::vector<std::string>{"Another ad is on screen"});
  EXPECT_EQ(sdk.overlay().ad(), interstitial->id());
}

TEST_F(AdsSdkTest, TheBannerIsABottomStripWhileLoadedAndNotHidden) {
  auto banner = sdk.CreateBannerView("banner", AdSize::SmartBanner, AdPosition::Bottom);
  EXPECT_FALSE(sdk.bannerStrip().visible);
  LoadFilled(*banner);

  BannerStrip strip = sdk.bannerStrip();
  EXPECT_TRUE(strip.visible);
  EXPECT_EQ(strip.position, AdPosition::Bottom);
  EXPECT_EQ(strip.unitId, "banner");
  EXPECT_LT(strip.heightFraction, 0.5f) << "the play area's centre stays clear";
  // Hide keeps the fill, so Show brings the strip back without another load. No frame runs between
  // these calls: the strip reflects each change at once.
  banner->Hide();
  EXPECT_FALSE(sdk.bannerStrip().visible);
  banner->Show();
  EXPECT_TRUE(sdk.bannerStrip().visible);
  banner->Destroy();
  EXPECT_FALSE(sdk.bannerStrip().visible);
}

TEST_F(AdsSdkTest, EventsForADroppedAdAreDropped) {
  int loaded = 0;
  auto ad = sdk.CreateInterstitialAd("inter");
  ad->onLoaded = [&] { ++loaded; };
  ad->Load(AdRequest{});
  network->Fill(LastLoad());
  // The fill is already queued when the ad is released, so delivery has to cope with a target that
  // is gone.
  ad.reset();
  Frames(1);
  EXPECT_EQ(loaded, 0);
}

TEST_F(AdsSdkTest, AHandlerMayReplaceItsOwnAd) {
  // The ad manager drops the old interstitial when it requests a new one, possibly from a handler.
  auto ad = sdk.CreateInterstitialAd("inter");
  // The assignment releases the ad whose handler is running, along with the lambda itself. The SDK
  // therefore has to keep both usable until the handler returns.
  ad->onFailedToLoad = [&](const AdError&) { ad = sdk.CreateInterstitialAd("inter"); };
  ad->Load(AdRequest{});
  network->FailToLoad(LastLoad(), "No fill");
  // Read before the frame, because afterwards ad points to the replacement.
  AdId first = ad->id();
  Frames(1);
  EXPECT_NE(ad->id(), first);
}

TEST_F(AdsSdkTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  auto ad = sdk.CreateInterstitialAd("inter");
  ad->onLoaded = [] { throw std::runtime_error("boom"); };
  int closed = 0;
  auto other = sdk.CreateInterstitialAd("other");
  // Here closed counts the failed loads of the second ad.
  other->onFailedToLoad = [&](const AdError&) { ++closed; };
  ad->Load(AdRequest{});
  // This event is queued ahead of the other ad's, so the count of 1 below proves that delivery
  // went on after the exception.
  network->Fill(LastLoad());
  other->Load(AdRequest{});
  network->FailToLoad(LastLoad(), "No fill");

  log::Capture capture;
  Frames(1);
  EXPECT_TRUE(capture.Contains("ads: loaded handler of inter failed: boom"));
  EXPECT_EQ(closed, 1);
}

TEST_F(AdsSdkTest, AdsOutlivingTheirSdkAreDetached) {
  // A separate SDK with its own network, because the fixture's belongs to the world and cannot be
  // destroyed early.
  auto owned = std::make_unique<AdsSdk>(std::make_unique<RecordingAdNetwork>());
  auto ad = owned->CreateInterstitialAd("inter");
  owned.reset();
  log::Capture capture;
  // The ad is still a valid object without its SDK: Load logs a line and does nothing more, and
  // Show returns false.
  ad->Load(AdRequest{});
  EXPECT_FALSE(ad->Show());
  EXPECT_TRUE(capture.Contains("load ignored"));
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

const std::vector<test::Misuse>& AdsMisuses() {
  static const std::vector<test::Misuse> cases = {
      {"an SDK made without a network", "a network backend is required",
       [] {
         AdsSdk sdk(nullptr);
         return sdk.CreateRewardedAd("unit") != nullptr;
       }},
      {"an ad made off the main thread", "called on the main thread only",
       [] {
         AdsSdk sdk(std::make_unique<RecordingAdNetwork>());
         std::unique_ptr<RewardedAd> ad;
         std::thread([&] { ad = sdk.CreateRewardedAd("unit"); }).join();
         return ad == nullptr;
       }},
  };
  return cases;
}

TEST(AdsMisuse, AssertsOnceAndFallsBack) { test::ExpectEachAssertsOnceAndFallsBack(AdsMisuses()); }

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
TEST(AdsMisuseDeathTest, StopsADebugBuildWithItsMessage) { test::ExpectEachStopsADebugBuild(AdsMisuses()); }
#endif

}  // namespace
}  // namespace sb
