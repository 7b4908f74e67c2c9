#include "ads/MonetizationScript.h"

#include <algorithm>

#include "ads/AdListener.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AppInfo.h"

namespace sb {

namespace {
// Counted from Start, these spread the three requests out. The interstitial and rewarded delays
// also serve later requests, made after an ad is used up or found missing.
constexpr float kBannerDelay = 0.3f;
constexpr float kInterstitialDelay = 0.6f;
constexpr float kRewardedDelay = 1.f;
}  // namespace

// Looks in the current world, while the member functions use the component's own world. Null when
// no manager has been registered there.
MonetizationScript* MonetizationScript::Instance() { return World::Current().FindInstance<MonetizationScript>(); }

void MonetizationScript::Reflect(ClassBuilder<MonetizationScript>& c) {
  c.RealTime();  // request delays and retries count real seconds, not a slowed level's
  // Invoke finds a method by these strings, so a name changed here must change in every Invoke
  // call too.
  c.Method("RequestBanner", &MonetizationScript::RequestBanner)
      .Method("RequestInterstitial", &MonetizationScript::RequestInterstitial)
      .Method("RequestAndLoadRewardedAd", &MonetizationScript::RequestAndLoadRewardedAd)
      .Method("RetryLoadReward", &MonetizationScript::RetryLoadReward);
}

void MonetizationScript::Awake() {
  // The first copy to wake keeps the registration. A later one returns before RegisterInstance,
  // which is how registered() tells them apart in Start.
  if (MonetizationScript* first = world().FindInstance<MonetizationScript>(); first && first != this) {
    log::Warn("Warning: multiple {} in scene!", gameObject().name());
    return;
  }
  world().RegisterInstance(*this);
}

bool MonetizationScript::registered() const { return world().FindInstance<MonetizationScript>() == this; }

AdsSdk* MonetizationScript::sdk() {
  AdsSdk* ads = world().Get<AdsSdk>();
  // The warning is given once per component; later calls return null quietly, and the callers then
  // give up without scheduling anything.
  if (!ads && !warnedNoSdk_) {
    warnedNoSdk_ = true;
    log::Warn("ads: no ads SDK in this world; {} shows no ads", gameObject().name());
  }
  return ads;
}

void MonetizationScript::Start() {
  // A second copy stays idle: two managers would ask for every ad twice.
  if (!registered()) return;
  AdsSdk* ads = sdk();
  if (!ads) return;
  // The empty callback means the requests below do not wait for the initialisation result; they go
  // out on their fixed delays.
  ads->Initialize([](const InitializationStatus&) {});
  Invoke("RequestBanner", kBannerDelay);
  Invoke("RequestInterstitial", kInterstitialDelay);
  Invoke("RequestAndLoadRewardedAd", kRewardedDelay);
}

bool MonetizationScript::InLevel() const {
  AdListener* listener = AdListener::Current();
  return listener && listener->LevelUnderWay();
}

// ---------------------------------------------------------------------------------------------
// Requests.

void MonetizationScript::RequestBanner() {
  AdsSdk* ads = sdk();
  if (!ads) return;
  log::Info("Создаём запрос на баннер");
  bannerView = ads->CreateBannerView(AppInfo::bannerUnitId(), AdSize::SmartBanner, AdPosition::Bottom);
  bannerView->onLoaded = [this] { HandleOnAdLoaded(); };
  bannerView->onFailedToLoad = [this](const AdError& e) { HandleOnAdFailedToLoad(e); };
  bannerView->onOpening = [this] { HandleOnAdOpened(); };
  bannerView->onClosed = [this] { HandleOnAdClosed(); };
  bannerView->onLeavingApplication = [this] { HandleOnAdLeavingApplication(); };
  log::Info("Отправляем запрос на баннер");
  // Load comes last, once every handler is set, so no result can arrive at an empty callback.
  bannerView->Load(AdRequest{});
}

void MonetizationScript::RequestInterstitial() {
  AdsSdk* ads = sdk();
  if (!ads) return;
  log::Info("Создаём запрос на интер");
  interstitial = ads->CreateInterstitialAd(AppInfo::interstitialUnitId());
  interstitial->onLoaded = [this] { HandleOnAdLoaded(); };
  interstitial->onFailedToLoad = [this](const AdError& e) { HandleOnAdFailedToLoad(e); };
  interstitial->onOpening = [this] { HandleOnAdOpened(); };
  interstitial->onClosed = [this] {
    HandleOnAdClosed();
    // A shown interstitial is spent: without a new one the next break would find none.
    Invoke("RequestInterstitial", kInterstitialDelay);
  };
  interstitial->onLeavingApplication = [this] { HandleOnAdLeavingApplication(); };
  log::Info("Отправляем запрос на интер");
  interstitial->Load(AdRequest{});
}

void MonetizationScript::RequestAndLoadRewardedAd() {
  AdsSdk* ads = sdk();
  if (!ads) return;
  // The ad about to be dropped takes its pending news with it: a show still waiting for an
  // answer ends unrewarded now rather than never.
  if (rewardOutcomeDue_) ReportRewardError();
  log::Info("Создаём запрос на ревардед");
  rewardedAd = ads->CreateRewardedAd(AppInfo::rewardedUnitId());
  rewardedAd->onLoaded = [this] { HandleRewardedAdLoaded(); };
  rewardedAd->onFailedToLoad = [this](const AdError& e) { HandleRewardedAdFailedToLoad(e); };
  rewardedAd->onOpening = [this] { HandleRewardedAdOpening(); };
  rewardedAd->onFailedToShow = [this](const AdError& e) { HandleRewardedAdFailedToShow(e); };
  rewardedAd->onUserEarnedReward = [this](const Reward& r) { HandleUserEarnedReward(r); };
  rewardedAd->onClosed = [this] { HandleRewardedAdClosed(); };
  log::Info("Отправляем запрос на ревардед");
  rewardedAd->Load(AdRequest{});
}

// The ids tell an outdated retry from a current one: if ad 5 failed and ad 6 was requested since,
// retryFor_ is still 5 and ad 6 is left to finish loading.
void MonetizationScript::RetryLoadReward() {
  // Another request may have replaced the failed ad meanwhile; then this retry has nothing to do.
  if (!rewardedAd || rewardedAd->id() != retryFor_ || rewardedAd->IsLoaded()) return;
  log::Info("Пробуем еще раз загрузить ревард");
  RequestAndLoadRewardedAd();
}

// ---------------------------------------------------------------------------------------------
// Shows.

bool MonetizationScript::ShowInterstitialAd() {
  // Checked before anything else, so a refusal during a level schedules no request either.
  if (InLevel()) {
    log::Info("ads: no interstitial while a level is under way");
    return false;
  }
  if (interstitial && interstitial->IsLoaded()) return interstitial->Show();
  // The one on screen is spent but not done: replacing it would lose its close, and with it the
  // request of the next one.
  if (AdsSdk* ads = sdk(); ads && ads->IsBlockingInput()) {
    log::Info("ads: a full-screen ad is on screen already");
    return false;
  }
  // The new request runs after the delay, so this call shows nothing and the caller has to ask
  // again at a later break.
  log::Info("Interstitial not ready");
  Invoke("RequestInterstitial", kInterstitialDelay);
  return false;
}

bool MonetizationScript::ShowRewardedAd(const std::string& key) {
  _key = key;
  if (InLevel()) {
    log::Info("ads: no rewarded ad while a level is under way");
    return false;
  }
  if (rewardOutcomeDue_) {
    log::Info("ads: a rewarded ad is already on screen");
    return false;
  }
  // Only a missing ad is turned away; IsLoaded is not asked. A true result therefore means that
  // Show was called, not that an ad opened, and the outcome comes through the handlers.
  if (!rewardedAd) {
    log::Error("Reward not ready");
    Invoke("RequestAndLoadRewardedAd", kRewardedDelay);
    return false;
  }
  log::Info("Начинаем показывать ревард, приз: {}", key);
  // Set before Show, because ReportRewardError and HandleUserEarnedReward tell the screens nothing
  // while this flag is clear.
  rewardOutcomeDue_ = true;
  rewardedAd->Show();
  return true;
}

// ---------------------------------------------------------------------------------------------
// The banner's and the interstitial's events.

void MonetizationScript::HandleOnAdLoaded() { log::Info("HandleAdLoaded event received"); }

// Only logged, with no retry from here. For the interstitial, the next ShowInterstitialAd that
// finds none loaded schedules a new request.
void MonetizationScript::HandleOnAdFailedToLoad(const AdError& error) {
  log::Info("Не получилось загрузить рекламу");
  log::Info("HandleFailedToReceiveAd event received with message: {}", error.message);
}

void MonetizationScript::HandleOnAdOpened() { log::Info("HandleAdOpened event received"); }

void MonetizationScript::HandleOnAdClosed() { log::Info("HandleAdClosed event received"); }

void MonetizationScript::HandleOnAdLeavingApplication() { log::Info("HandleAdLeavingApplication event received"); }

// ---------------------------------------------------------------------------------------------
// The rewarded ad's events.

void MonetizationScript::HandleRewardedAdLoaded() {
  log::Info("HandleRewardedAdLoaded event received");
  // A load that worked ends the doubling, so the next failure waits 1 second again.
  rewardRetrySeconds_ = 1.f;
}

void MonetizationScript::HandleRewardedAdFailedToLoad(const AdError& error) {
  log::Info("Не получилось загрузить ревардед, пробуем еще раз");
  log::Info("HandleRewardedAdFailedToLoad event received with message: {}", error.message);
  // Not a report to the screens: with no finish screen up there is nothing to answer, and a
  // launch without network would otherwise end a level nobody finished.
  retryFor_ = rewardedAd ? rewardedAd->id() : 0;
  Invoke("RetryLoadReward", rewardRetrySeconds_);
  // Doubled after use, so the current failure still waits the old delay. After 32 comes min(64,
  // 60) = 60, which then holds until a load succeeds.
  rewardRetrySeconds_ = std::min(rewardRetrySeconds_ * 2.f, kMaxRewardRetrySeconds);
}

void MonetizationScript::HandleRewardedAdOpening() { log::Info("HandleRewardedAdOpening event received"); }

void MonetizationScript::HandleRewardedAdFailedToShow(const AdError& error) {
  log::Info("Не получилось показать ревардед");
  log::Info("HandleRewardedAdFailedToShow event received with message: {}", error.message);
  // Nothing was earned, so the screen waiting on this show gets its answer here; a close that
  // follows finds the flag clear and adds no second report.
  ReportRewardError();
}

void MonetizationScript::HandleRewardedAdClosed() {
  log::Info("HandleRewardedAdClosed event received");
  // Closed after the reward was earned: that report has gone already.
  ReportRewardError();
}

void MonetizationScript::HandleUserEarnedReward(const Reward& reward) {
  log::Info("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
  log::Info("Успешно HandleUserEarnedReward. Отправляем в UI {}", _key);
  if (rewardOutcomeDue_) {
    rewardOutcomeDue_ = false;
    if (AdListener* listener = AdListener::Current()) listener->RewardSucceeded(_key);
  }
  Invoke("RequestAndLoadRewardedAd", kRewardedDelay);
}

void MonetizationScript::ReportRewardError() {
  if (!rewardOutcomeDue_) return;
  rewardOutcomeDue_ = false;
  if (AdListener* listener = AdListener::Current()) listener->RewardGotError();
}

}  // namespace sb
