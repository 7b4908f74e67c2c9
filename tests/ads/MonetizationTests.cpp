// The ad manager against a network the test answers by hand: what it asks for and when, what a
// show does without an ad, how a rewarded ad reports back (once), that no full-screen ad covers a
// level, and that answers raised on other threads reach its handlers on the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/MonetizationScript.h"
#include "app/GameClasses.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AppInfo.h"
#include "platform/sdk/RecordingAdNetwork.h"
#include "screens/UIScript.h"

namespace sb {
namespace {

// About 0.0286 s. Delayed calls can only be seen at a tick, so time checks below leave at least
// about a frame of slack.
constexpr float kFrame = 1.f / 35.f;
// What UIScript writes when it hears of a reward or of a failed one.
constexpr const char* kSucceeded = "RewardSucceeded(string who)";
// The fixture builds no finish screen, so a failed reward shows up as this log line.
constexpr const char* kGotError = "no finish screen waiting";

// Holds a small world with the screens' script, the manager and a recording network. Tests tick
// frames, answer the recorded requests and judge the outcome by the log, the SDK state and the
// list of loads.
class MonetizationTest : public testing::Test {
 protected:
  // The member initialisers have run by now, so the log capture and the SDK are in place before
  // either script is added. No frame is ticked here: each test begins before the manager's first
  // frame.
  MonetizationTest() {
    RegisterGameClasses();
    world.Provide<PrefStore>(std::make_unique<MemoryPrefStore>());
    GameObject& canvas = world.CreateObject("Canvas");
    ui = &canvas.AddComponent<UIScript>();
    ui->pauseButton = world.CreateObject("PauseButton", &canvas).ref();
    ads = &world.CreateObject("Monetization").AddComponent<MonetizationScript>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Rounds to whole frames: 1.05 s is 36.75 frames, so 37 are run.
  void Run(float seconds) { Frames(int(std::lround(seconds / kFrame))); }

  std::vector<LoadCall> LoadsOf(AdFormat format) const {
    std::vector<LoadCall> out;
    for (const LoadCall& c : network->loads())
      if (c.format == format) out.push_back(c);
    return out;
  }
  // Needs at least one earlier request of that format, as back() on an empty vector is undefined.
  // Returns a copy because the vector dies with the expression.
  LoadCall LastLoadOf(AdFormat format) const { return LoadsOf(format).back(); }
  // Lets the first requests go out (the rewarded one at 1 s) and answers them.
  void LoadAll(bool fill) {
    Run(1.05f);
    // Answers every request recorded so far, so it belongs at the start of a test, before any has
    // been answered.
    for (const LoadCall& c : network->loads())
      fill ? network->Fill(c, {2.5, "gems"}) : network->FailToLoad(c, "offline");
    // The answers reach the manager's handlers during a tick, not inside the calls above.
    Frames(1);
  }
  // Counts matching lines, not matches: a line holding the text twice counts once.
  int Count(const std::string& text) const {
    return int(std::count_if(logs.lines().begin(), logs.lines().end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }

  // Declared first, so it is built before the world and destroyed after it, and also captures what
  // is logged in between.
  log::Capture logs;
  World world;
  // The unique_ptr in the next member takes ownership; this pointer only observes. It has to be
  // declared before sdk, because members are initialised in declaration order.
  RecordingAdNetwork* network = new RecordingAdNetwork;
  AdsSdk& sdk = world.Provide<AdsSdk>(std::make_unique<AdsSdk>(std::unique_ptr<AdNetwork>(network)));
  UIScript* ui = nullptr;
  MonetizationScript* ads = nullptr;
};

TEST_F(MonetizationTest, FirstFrameInitialisesTheSdkThenAsksForEachFormatInTurn) {
  Frames(1);
  EXPECT_EQ(network->initializeCalls(), 1);
  struct Step {
    float until;
    std::size_t loads;
  };
  // The times come in pairs around 0.3, 0.6 and 1 s, one just before a request is due and one just
  // after. The margin of 0.03 s is a little over one frame.
  for (Step step : {Step{0.27f, 0}, Step{0.33f, 1}, Step{0.57f, 1}, Step{0.63f, 2}, Step{0.97f, 2}, Step{1.03f, 3}}) {
    while (world.time() < step.until) Frames(1);
    EXPECT_EQ(network->loads().size(), step.loads) << "at " << step.until << " s";
  }
  std::vector<LoadCall> loads = network->loads();
  EXPECT_EQ(loads[0].format, AdFormat::Banner);
  EXPECT_EQ(loads[0].unitId, AppInfo::bannerUnitId());
  EXPECT_EQ(loads[1].unitId, AppInfo::interstitialUnitId());
  EXPECT_EQ(loads[2].unitId, AppInfo::rewardedUnitId());
  ASSERT_TRUE(ads->bannerView);
  EXPECT_EQ(ads->bannerView->position(), AdPosition::Bottom);
  EXPECT_EQ(ads->bannerView->size(), AdSize::SmartBanner);
  EXPECT_TRUE(logs.Contains("Отправляем запрос на баннер"));
  EXPECT_TRUE(logs.Contains("Отправляем запрос на ревардед"));
}

TEST_F(MonetizationTest, TheBannerStaysAtTheBottomAndItsEventsAreOnlyLogged) {
  // Twelve frames, about 0.34 s: the banner has been asked for, the interstitial not yet.
  Run(0.35f);
  network->Fill(LastLoadOf(AdFormat::Banner));
  Frames(1);
  EXPECT_TRUE(logs.Contains("HandleAdLoaded event received"));
  EXPECT_TRUE(sdk.bannerStrip().visible);
  EXPECT_EQ(sdk.bannerStrip().position, AdPosition::Bottom);
  sdk.ClickBanner();
  Frames(1);
  EXPECT_TRUE(logs.Contains("HandleAdOpened event received"));
  EXPECT_TRUE(logs.Contains("HandleAdLeavingApplication event received"));
  // Long enough for the other formats' requests to go out, so only a repeated banner request could
  // raise the count.
  Run(5.f);
  EXPECT_EQ(LoadsOf(AdFormat::Banner).size(), 1u) << "one banner a launch";
}

TEST_F(MonetizationTest, AFailedBannerOrInterstitialIsLoggedAndNotAskedForAgain) {
  LoadAll(false);
  // Two, not three: the rewarded ad failed as well, but its handler logs a different message.
  EXPECT_EQ(Count("Не получилось загрузить рекламу"), 2);
  EXPECT_EQ(Count("HandleFailedToReceiveAd event received with message: offline"), 2);
  Run(10.f);
  EXPECT_EQ(LoadsOf(AdFormat::Banner).size(), 1u);
  EXPECT_EQ(LoadsOf(AdFormat::Interstitial).size(), 1u);
}

TEST_F(MonetizationTest, EachShowWithoutAnInterstitialAsksForItsOwnOneLater) {
  LoadAll(false);
  logs.Clear();
  EXPECT_FALSE(ads->ShowInterstitialAd());
  EXPECT_FALSE(ads->ShowInterstitialAd());
  EXPECT_EQ(Count("Interstitial not ready"), 2);
  // The delay of a show's own request lies between this wait and the extra 0.1 s below.
  Run(0.55f);
  EXPECT_EQ(LoadsOf(AdFormat::Interstitial).size(), 1u);
  Run(0.1f);
  // The launch request plus one for each of the two shows; the second show does not replace the
  // first one's pending request.
  EXPECT_EQ(LoadsOf(AdFormat::Interstitial).size(), 3u);
  EXPECT_FALSE(sdk.IsBlockingInput());
}

TEST_F(MonetizationTest, AClosedInterstitialIsFollowedByTheNextRequest) {
  LoadAll(true);
  ASSERT_TRUE(ads->ShowInterstitialAd());
  Frames(1);
  EXPECT_TRUE(sdk.IsBlockingInput());
  EXPECT_TRUE(logs.Contains("HandleAdOpened event received"));
  EXPECT_FALSE(ads->ShowInterstitialAd()) << "spent while it is on screen";
  // Lets the ad's countdown pass, so that it can be closed.
  Run(3.1f);
  ASSERT_TRUE(sdk.Close());
  Frames(1);
  EXPECT_TRUE(logs.Contains("HandleAdClosed event received"));
  // Taken after the close, so only the follow-up request is counted.
  std::size_t before = LoadsOf(AdFormat::Interstitial).size();
  Run(0.65f);
  ASSERT_EQ(LoadsOf(AdFormat::Interstitial).size(), before + 1);
  network->Fill(LastLoadOf(AdFormat::Interstitial));
  Frames(1);
  EXPECT_TRUE(ads->ShowInterstitialAd()) << "the next break finds one ready";
}

TEST_F(MonetizationTest, NoFullScreenAdOpensWhileALevelIsUnderWay) {
  LoadAll(true);
  ui->EnablePauseButton();  // a level starts
  ASSERT_EQ(ui->screen(), UIScript::Screen::Running);
  EXPECT_FALSE(ads->ShowInterstitialAd());
  EXPECT_FALSE(ads->ShowRewardedAd("OpenWaffle"));
  // The screen is no longer Running, yet a show must still be refused until the menu is back.
  ui->DisablePlayingZone();  // the finish or crash sequence runs
  ASSERT_EQ(ui->screen(), UIScript::Screen::Ending);
  EXPECT_FALSE(ads->ShowInterstitialAd());
  Frames(2);
  EXPECT_FALSE(sdk.IsBlockingInput());
  EXPECT_TRUE(ads->interstitial->IsLoaded()) << "kept for the next break";

  ui->EnablePlayingZone();  // back at the menu
  // No load was answered in between, so this is the same ad the refused shows left unspent.
  EXPECT_TRUE(ads->ShowInterstitialAd());
}

TEST_F(MonetizationTest, ARewardIsReportedOnceWithItsKeyAndAFreshAdIsAskedFor) {
  LoadAll(true);
  std::size_t before = LoadsOf(AdFormat::Rewarded).size();
  ASSERT_TRUE(ads->ShowRewardedAd("OpenKnife"));
  EXPECT_TRUE(logs.Contains("Начинаем показывать ревард, приз: OpenKnife"));
  // The reward arrives while the ad is still open, so it is checked before Close.
  Run(3.1f);  // watched to the end
  EXPECT_TRUE(logs.Contains("HandleRewardedAdRewarded event received for 2.5 gems"));
  EXPECT_TRUE(logs.Contains("Успешно HandleUserEarnedReward. Отправляем в UI OpenKnife"));
  EXPECT_EQ(Count(kSucceeded), 1);
  ASSERT_TRUE(sdk.Close());
  Frames(1);
  EXPECT_TRUE(logs.Contains("HandleRewardedAdClosed event received"));
  EXPECT_EQ(Count(kGotError), 0) << "closing a rewarded ad does not undo its reward";
  Run(1.f);
  EXPECT_EQ(LoadsOf(AdFormat::Rewarded).size(), before + 1);
}

TEST_F(MonetizationTest, AnUnwatchedRewardedAdReportsOneErrorAndNoReward) {
  struct Case {
    const char* name;
    bool filled;  // false: the show fails, the ad never loaded
  };
  // Both cases share one world, so the log is cleared for each and a new ad is requested directly
  // instead of waiting for the timed one.
  for (Case c : {Case{"failed to show", false}, Case{"closed before the end", true}}) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    ads->RequestAndLoadRewardedAd();
    Frames(1);
    LoadCall call = LastLoadOf(AdFormat::Rewarded);
    if (c.filled) network->Fill(call);
    Frames(1);
    // True even for the ad that never loaded: a requested ad exists to be tried, and its failure
    // comes later as an event. With no request at all the show returns false.
    ASSERT_TRUE(ads->ShowRewardedAd("OpenOreo"));
    Frames(1);
    // Called before the reward is due. The ad then plays to its end anyway, and the reward it
    // raises must be dropped because the error has already been reported.
    if (c.filled) ads->HandleRewardedAdClosed();  // an SDK that lets the player leave early
    Run(3.1f);
    // Only the filled case still has an ad on screen.
    if (sdk.IsBlockingInput()) sdk.Close();
    Frames(1);
    EXPECT_EQ(Count(kGotError), 1);
    EXPECT_EQ(Count(kSucceeded), 0);
    if (!c.filled) {
      EXPECT_TRUE(logs.Contains("HandleRewardedAdFailedToShow event received with message: Ad not loaded"));
    }
  }
}

TEST_F(MonetizationTest, AShowBeforeAnyRewardedRequestKeepsItsKeyAndAsksForOne) {
  EXPECT_FALSE(ads->ShowRewardedAd("OpenChupa"));
  EXPECT_EQ(ads->_key, "OpenChupa");
  EXPECT_TRUE(logs.Contains("Reward not ready"));
  // The delays run side by side, so both requests are out by now.
  Run(1.05f);  // the first frame's request and the show's own
  EXPECT_EQ(LoadsOf(AdFormat::Rewarded).size(), 2u);
  ui->EnablePauseButton();
  EXPECT_FALSE(ads->ShowRewardedAd("OpenKinder"));
  // The key is stored before the check that refuses the show, so it replaces "OpenChupa".
  EXPECT_EQ(ads->_key, "OpenKinder") << "kept even when refused";
}

TEST_F(MonetizationTest, AFailedRewardedLoadRetriesLaterAndLaterAndTellsTheScreensNothing) {
  Run(1.05f);
  std::vector<float> gaps;
  float failedAt = 0;
  for (int attempt = 0; attempt < 9; ++attempt) {
    std::size_t seen = LoadsOf(AdFormat::Rewarded).size();
    network->FailToLoad(LastLoadOf(AdFormat::Rewarded), "offline");
    Frames(1);
    // Timed from after the tick that delivers the failure. The wait below gives up after 120 s,
    // twice the longest expected delay, so a missing retry fails the test instead of hanging it.
    failedAt = world.time();
    while (LoadsOf(AdFormat::Rewarded).size() == seen && world.time() < failedAt + 120.f) Frames(1);
    gaps.push_back(world.time() - failedAt);
  }
  // The delay doubles from 1 s to 32 s, then stays at 60 instead of reaching 64.
  std::vector<float> expected{1, 2, 4, 8, 16, 32, 60, 60, 60};
  ASSERT_EQ(gaps.size(), expected.size());
  // A retry can only go out on a tick, hence a tolerance of one and a half frames, about 0.043 s.
  for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 1.5f * kFrame) << "retry " << i;
  EXPECT_EQ(Count("Пробуем еще раз загрузить ревард"), 9);
  EXPECT_EQ(Count(kGotError), 0);
  EXPECT_EQ(Count(kSucceeded), 0);

  network->Fill(LastLoadOf(AdFormat::Rewarded));
  Frames(1);
  EXPECT_EQ(ads->rewardRetrySeconds(), 1.f) << "a loaded ad starts the next round of retries afresh";
}

TEST_F(MonetizationTest, ASecondManagerWarnsAndStaysIdle) {
  // Added after the fixture's manager, which therefore remains the instance.
  world.CreateObject("Spare").AddComponent<MonetizationScript>();
  Run(1.05f);
  EXPECT_TRUE(logs.Contains("Warning: multiple Spare in scene!"));
  EXPECT_EQ(MonetizationScript::Instance(), ads);
  EXPECT_EQ(network->initializeCalls(), 1);
  // One request per format, all from the first manager; an active second one would double them.
  EXPECT_EQ(network->loads().size(), 3u);
}

// Answers raised on a worker while the game runs frames: every handler still runs on the main
// thread (under ThreadSanitizer a handler on the worker would race the log and the delayed calls).
TEST_F(MonetizationTest, AnswersFromAnotherThreadReachTheHandlersOnTheMainThread) {
  std::atomic<bool> done{false};
  // Written by the worker and read by the main thread, which waits until it equals the number of
  // requests.
  std::atomic<std::size_t> answered{0};
  std::thread worker([&] {
    while (!done) {
      std::vector<LoadCall> loads = network->loads();
      // Starts where the last pass stopped, so no request is answered twice.
      for (std::size_t i = answered; i < loads.size(); ++i) {
        const LoadCall& c = loads[i];
        // Rewarded requests fail every time to keep the retries coming; the other formats are
        // filled.
        c.format == AdFormat::Rewarded ? network->FailToLoad(c, "worker") : network->Fill(c);
      }
      // Published only after the answers are raised, so once the main thread sees the new count,
      // they are waiting for its next tick.
      answered = loads.size();
      std::this_thread::yield();
    }
  });
  // The first requests, then rewarded retries after 1, 2 and 4 s. Each frame waits for the
  // worker to answer what was asked so far, so the run is the same however threads are scheduled.
  for (int frame = 0; frame < int(8.5f / kFrame); ++frame) {
    Frames(1);
    while (answered < network->loads().size()) std::this_thread::yield();
  }
  // Must come before join, or the worker would loop for ever.
  done = true;
  worker.join();
  // Delivers whatever the worker raised after the last tick of the loop.
  Frames(1);
  // The banner and the interstitial, one each.
  EXPECT_EQ(Count("HandleAdLoaded event received"), 2);
  // With the first request at 1 s and retries 1, 2 and 4 s apart, failures fall near 1, 2, 4 and 8
  // s; asking for three leaves room at the end.
  EXPECT_GE(Count("HandleRewardedAdFailedToLoad event received with message: worker"), 3);
  EXPECT_TRUE(ads->ShowInterstitialAd());
}

}  // namespace
}  // namespace sb
