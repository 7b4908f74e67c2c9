#pragma once
// The ads SDK as the game sees it. The game creates a banner, an interstitial or a rewarded ad,
// sets its handlers, loads it with an empty AdRequest and shows it. A network backend (AdNetwork)
// answers from any thread; every event, whoever raised it, waits in one queue that the world drains
// once per frame in its DeliverEvents phase, so handlers run on the main thread, in the order the
// events were raised, and never inside the call that caused them.
//
// The SDK also owns what a shown ad puts on screen: the full-screen panel (overlay(), blocking the
// game's input) and the banner strip (bannerStrip()). The UI layer draws both.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/sdk/AdEventQueue.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/BannerView.h"
#include "platform/sdk/InterstitialAd.h"
#include "platform/sdk/RewardedAd.h"

namespace sb {

struct AdsSdkSettings {
  // A full-screen ad offers its close control after this much game time.
  float closeDelaySeconds = 3.f;
};

struct BannerStrip {
  bool visible = false;
  AdPosition position = AdPosition::Bottom;
  float heightFraction = kBannerHeightFraction;  // of the screen height, across its full width
  std::string unitId;
};

class AdsSdk : public WorldSystem {
 public:
  explicit AdsSdk(std::unique_ptr<AdNetwork> network, AdsSdkSettings settings = {});
  // Stops the network first, so no thread raises anything into a dying queue; ads still held by
  // the game are detached.
  ~AdsSdk() override;
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  // `onComplete` runs on the main thread once the network is ready. Loads may start before that.
  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  bool initialized() const { return initialized_; }

  std::unique_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size, AdPosition position);
  std::unique_ptr<InterstitialAd> CreateInterstitialAd(std::string_view unitId);
  std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId);

  // The UI layer's side.
  const AdOverlay& overlay() const { return overlay_; }
  bool IsBlockingInput() const { return overlay_.IsShowing(); }
  // The overlay's close control. False while the countdown runs or when nothing is showing.
  bool Close();
  // A click on the shown ad, or on the banner: the player follows it out of the game.
  void ClickOverlay();
  void ClickBanner();
  BannerStrip bannerStrip() const;

  AdNetwork& network() { return *network_; }

  // Phase 3 of the frame: runs the overlay's countdown, then hands every arrived event over.
  void DeliverEvents(World& world) override;

  // The ads' side.
  AdId Register(Ad& ad);
  void Unregister(AdId id);
  void StartLoad(Ad& ad);
  // False when another full-screen ad is up.
  bool OpenFullScreen(Ad& ad, Reward reward);
  // Queues an event raised on the main thread; it is handed over at the next DeliverEvents.
  void Post(AdEvent event) { queue_.Push(std::move(event)); }
  // Whether this is the thread that made the SDK; asserts that it is (ads belong to the main
  // thread): a call made elsewhere does nothing.
  bool OnMainThread() const;

 private:
  // How long a lockstep frame waits for a late worker before giving up on that answer.
  static constexpr std::chrono::milliseconds kLockstepWait{2000};

  void AdvanceOverlay(float seconds);
  void PostReward();
  void CollectEvents();
  std::vector<uint64_t> DueUnanswered() const;
  bool Holds(uint64_t request) const;
  bool IsDue(const AdEvent& event) const;
  void HandOver();
  void Dispatch(const AdEvent& event);
  void CompleteInitialization(const AdEvent& event);
  const BannerView* VisibleBanner() const;

  AdEventQueue queue_;  // declared before network_, so it outlives the network's threads
  std::unique_ptr<AdNetwork> network_;
  const AdsSdkSettings settings_;
  const std::thread::id mainThread_;

  std::unordered_map<AdId, Ad*> ads_;  // the live ads; each removes itself when dropped
  AdId nextId_ = 1;
  uint64_t nextRequest_ = 1;
  std::function<void(const InitializationStatus&)> onInitialized_;
  bool initializeCalled_ = false;
  bool initialized_ = false;
  AdOverlay overlay_;

  double now_ = 0;  // game time of the latest DeliverEvents
  // Lockstep networks only: the game time from which the answer to each load counts.
  std::unordered_map<uint64_t, double> answerDue_;
  std::vector<AdEvent> held_;     // taken from the queue, not handed over yet
  std::vector<AdEvent> scratch_;  // the events still held after a hand-over
};

}  // namespace sb
