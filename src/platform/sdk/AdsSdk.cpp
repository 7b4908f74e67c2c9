#include "platform/sdk/AdsSdk.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/LocalAdNetwork.h"

namespace sb {
namespace {
// Game time is summed from float frame times; an answer due "now" must not slip a frame over it.
constexpr double kDueSlack = 1e-6;
}  // namespace

AdsSdk::AdsSdk(std::unique_ptr<AdNetwork> network, AdsSdkSettings settings)
    : network_(std::move(network)), settings_(settings), mainThread_(std::this_thread::get_id()) {
  SB_ASSERT(network_, "AdsSdk: a network backend is required; an offline one stands in");
  if (!network_) network_ = std::make_unique<LocalAdNetwork>(LocalAdSettings{AdFill::Offline});
  network_->Attach(queue_);
}

AdsSdk::~AdsSdk() {
  network_.reset();
  for (auto& [id, ad] : ads_) ad->Detach();
}

void AdsSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  if (!OnMainThread()) return;
  if (initializeCalled_) {
    log::Warn("ads: Initialize called twice; the second call is ignored");
    return;
  }
  initializeCalled_ = true;
  onInitialized_ = std::move(onComplete);
  network_->Initialize();
}

std::unique_ptr<BannerView> AdsSdk::CreateBannerView(std::string_view unitId, AdSize size, AdPosition position) {
  if (!OnMainThread()) return nullptr;
  return std::make_unique<BannerView>(*this, std::string(unitId), size, position);
}

std::unique_ptr<InterstitialAd> AdsSdk::CreateInterstitialAd(std::string_view unitId) {
  if (!OnMainThread()) return nullptr;
  return std::make_unique<InterstitialAd>(*this, std::string(unitId));
}

std::unique_ptr<RewardedAd> AdsSdk::CreateRewardedAd(std::string_view unitId) {
  if (!OnMainThread()) return nullptr;
  return std::make_unique<RewardedAd>(*this, std::string(unitId));
}

// ---------------------------------------------------------------------------------------------
// What a shown ad puts on screen.

bool AdsSdk::Close() {
  if (!OnMainThread()) return false;
  if (!overlay_.CanClose()) return false;
  Post(AdEvent(AdEventType::Closed, overlay_.ad()));
  overlay_.Clear();
  return true;
}

void AdsSdk::ClickOverlay() {
  if (!OnMainThread()) return;
  if (overlay_.IsShowing()) Post(AdEvent(AdEventType::LeavingApplication, overlay_.ad()));
}

void AdsSdk::ClickBanner() {
  if (!OnMainThread()) return;
  const BannerView* banner = VisibleBanner();
  if (!banner) return;
  Post(AdEvent(AdEventType::Opening, banner->id()));
  Post(AdEvent(AdEventType::LeavingApplication, banner->id()));
}

BannerStrip AdsSdk::bannerStrip() const {
  const BannerView* banner = VisibleBanner();
  if (!banner) return {};
  BannerStrip strip;
  strip.visible = true;
  strip.position = banner->position();
  strip.unitId = banner->unitId();
  return strip;
}

const BannerView* AdsSdk::VisibleBanner() const {
  // The newest visible banner wins, should the game ever make two.
  const BannerView* best = nullptr;
  for (const auto& [id, ad] : ads_) {
    if (ad->format() != AdFormat::Banner) continue;
    auto* banner = static_cast<const BannerView*>(ad);
    // ads_ has no order of its own, so the newest is found by id: Register hands ids out in rising
    // order.
    if (banner->IsVisible() && (!best || banner->id() > best->id())) best = banner;
  }
  return best;
}

void AdsSdk::AdvanceOverlay(float seconds) {
  // A rewarded ad has been watched to its end when its close control appears.
  if (overlay_.Advance(seconds) && overlay_.format() == AdFormat::Rewarded) PostReward();
}

void AdsSdk::PostReward() {
  AdEvent event(AdEventType::UserEarnedReward, overlay_.ad());
  event.reward = overlay_.reward();
  Post(std::move(event));
}

// ---------------------------------------------------------------------------------------------
// The ads' side.

AdId AdsSdk::Register(Ad& ad) {
  // Off the main thread the ad is still registered (the map it joins belongs to the main thread):
  // only the assert tells.
  OnMainThread();
  AdId id = nextId_++;
  ads_.emplace(id, &ad);
  return id;
}

void AdsSdk::Unregister(AdId id) { ads_.erase(id); }

void AdsSdk::StartLoad(Ad& ad) {
  uint64_t request = nextRequest_++;
  // With now_ at 10.0 and a latency of 0.5 the answer counts from 10.5. A latency of 0 leaves no
  // entry, and IsDue then accepts the answer as soon as it arrives.
  if (double latency = network_->lockstepLatency(); latency > 0) answerDue_[request] = now_ + latency;
  network_->Load(LoadCall{ad.id(), request, ad.format(), ad.unitId()});
}

bool AdsSdk::OpenFullScreen(Ad& ad, Reward reward) {
  // One overlay serves both full-screen formats, so a second ad is refused until Close clears the
  // first.
  if (overlay_.IsShowing()) return false;
  overlay_.Open(ad, settings_.closeDelaySeconds, std::move(reward));
  Post(AdEvent(AdEventType::Opening, ad.id()));
  return true;
}

bool AdsSdk::OnMainThread() const {
  bool on = std::this_thread::get_id() == mainThread_;
  SB_ASSERT(on, "ads: the SDK and its ads are called on the main thread only; the call does nothing");
  return on;
}

// ---------------------------------------------------------------------------------------------
// The hand-over.

void AdsSdk::DeliverEvents(World& world) {
  if (!OnMainThread()) return;
  now_ = world.timeAsDouble();
  AdvanceOverlay(world.frameTime());
  CollectEvents();
  HandOver();
}

void AdsSdk::CollectEvents() {
  queue_.TakeAll(held_);
  // A lockstep network's answer counts at a fixed game time: if it is due and still on its way, wait.
  for (uint64_t request : DueUnanswered()) {
    if (!queue_.WaitForAnswer(request, kLockstepWait)) {
      log::Warn("ads: no answer to load {} after {} ms; it will count whenever it comes", request,
                kLockstepWait.count());
      // Without its entry the request is no longer listed by DueUnanswered, so later frames do not
      // wait for it again.
      answerDue_.erase(request);
    }
    queue_.TakeAll(held_);
  }
}

std::vector<uint64_t> AdsSdk::DueUnanswered() const {
  std::vector<uint64_t> due;
  for (const auto& [request, at] : answerDue_)
    if (at <= now_ + kDueSlack && !Holds(request)) due.push_back(request);
  // The map has no fixed order; sorting puts the loads in the order they were started.
  std::sort(due.begin(), due.end());
  return due;
}

bool AdsSdk::Holds(uint64_t request) const {
  return std::any_of(held_.begin(), held_.end(), [&](const AdEvent& e) { return e.request == request; });
}

bool AdsSdk::IsDue(const AdEvent& event) const {
  auto it = answerDue_.find(event.request);
  // An event whose request has no entry is due at once. The slack lets an answer due at 10.5 pass
  // when the summed frame times give 10.4999995.
  return it == answerDue_.end() || it->second <= now_ + kDueSlack;
}

void AdsSdk::HandOver() {
  // Events posted by the handlers below go to the queue, not to held_: they wait for the next frame.
  scratch_.clear();
  for (AdEvent& event : held_) {
    if (!IsDue(event)) {
      // An early answer is kept for a later frame, while due events behind it still go out now.
      scratch_.push_back(std::move(event));
      continue;
    }
    // Left in place, the entry would make DueUnanswered report this load as unanswered in the next
    // frame.
    answerDue_.erase(event.request);
    Dispatch(event);
  }
  held_.swap(scratch_);
  scratch_.clear();
}

void AdsSdk::Dispatch(const AdEvent& event) {
  // This event belongs to the SDK and not to an ad, so it must be handled before the lookup.
  if (event.type == AdEventType::Initialized) return CompleteInitialization(event);
  auto it = ads_.find(event.ad);
  if (it == ads_.end()) return;  // the game has dropped this ad; its news goes with it
  // A std::exception from one handler stops here, so the rest of the batch is still delivered.
  try {
    it->second->Deliver(event);
  } catch (const std::exception& e) {
    // The handler may have dropped the ad, so it is looked up again.
    auto alive = ads_.find(event.ad);
    std::string unit = alive != ads_.end() ? alive->second->unitId() : "(dropped ad)";
    log::Error("ads: {} handler of {} failed: {}", AdEventTypeName(event.type), unit, e.what());
  }
}

void AdsSdk::CompleteInitialization(const AdEvent& event) {
  initialized_ = true;
  if (!onInitialized_) return;
  auto callback = std::move(onInitialized_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
  // Initialized event then finds nothing to call.
  onInitialized_ = nullptr;
  try {
    callback(InitializationStatus{event.online});
  } catch (const std::exception& e) {
    log::Error("ads: initialisation callback failed: {}", e.what());
  }
}

}  // namespace sb
