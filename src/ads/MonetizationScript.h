#pragma once
// The ad manager: the one component that talks to the ads SDK. At its first frame it initialises
// the SDK and asks for a banner at the bottom of the screen, an interstitial and a rewarded ad;
// the screens ask it to show them and hear back about rewarded ads as its AdListener.
//
// Every handler runs on the main thread: the SDK queues what its network raises, from whatever
// thread, and hands it over in the world's event phase.
//
// A full-screen ad waits for a break: it never opens while a level runs, is paused or is ending.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/RewardedAd.h"

namespace sb {

class AdsSdk;

class MonetizationScript : public Component {
  SB_COMPONENT(MonetizationScript)
 public:
  static MonetizationScript* Instance();
  static void Reflect(ClassBuilder<MonetizationScript>& c);

  // A failed rewarded load is tried again after 1 s, then 2, 4 ... never more than this apart.
  static constexpr float kMaxRewardRetrySeconds = 60.f;

  // --- State ---------------------------------------------------------------------------------
  std::unique_ptr<BannerView> bannerView;
  std::unique_ptr<InterstitialAd> interstitial;  // each RequestInterstitial replaces it
  std::unique_ptr<RewardedAd> rewardedAd;        // each RequestAndLoadRewardedAd replaces it
  std::string _key;                              // the reward the last ShowRewardedAd was for

  void Awake() override;
  void Start() override;

  // Shows the loaded interstitial; false when none is loaded (a new one is asked for) or when
  // the game is not at a break.
  bool ShowInterstitialAd();
  // Shows the rewarded ad for `key`, which is kept in every case and reported back when the
  // reward is earned. False when no rewarded ad was ever asked for, or not at a break.
  bool ShowRewardedAd(const std::string& key);

  // Scheduled by name.
  void RequestBanner();
  void RequestInterstitial();
  void RequestAndLoadRewardedAd();
  void RetryLoadReward();

  // The banner's and the interstitial's handlers.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const AdError& error);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  // The rewarded ad's handlers.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const AdError& error);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const Reward& reward);

  // The delay before the next retry of a failed rewarded load.
  float rewardRetrySeconds() const { return rewardRetrySeconds_; }

 private:
  AdsSdk* sdk();
  bool registered() const;
  // True while a level is under way: no full-screen ad may cover it.
  bool InLevel() const;
  void ReportRewardError();

  bool warnedNoSdk_ = false;
  float rewardRetrySeconds_ = 1.f;
  AdId retryFor_ = 0;  // the rewarded ad whose failed load the pending retry replaces
  // Between a show of the rewarded ad and its one report to the screens.
  bool rewardOutcomeDue_ = false;
};

}  // namespace sb
