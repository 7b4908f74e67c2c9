#include "platform/sdk/RewardedAd.h"

#include "platform/core/Log.h"
#include "platform/sdk/AdsSdk.h"

namespace sb {

RewardedAd::RewardedAd(AdsSdk& sdk, std::string unitId) : Ad(sdk, AdFormat::Rewarded, std::move(unitId)) {}

void RewardedAd::Show() {
  if (!sdk()) {
    log::Warn("ads: rewarded {} was dropped by its SDK; not shown", unitId());
    return;
  }
  if (!sdk()->OnMainThread()) return;
  if (!IsLoaded()) return FailToShow("Ad not loaded");
  if (!sdk()->OpenFullScreen(*this, reward_)) return FailToShow("Another ad is on screen");
  MarkShown();
}

// Needs a live SDK to post to; Show has checked that before either call.
void RewardedAd::FailToShow(std::string message) {
  // Through the queue, like every other event, so the handler never runs inside Show.
  sdk()->Post(AdEvent(AdEventType::FailedToShow, id(), 0, std::move(message)));
}

void RewardedAd::Deliver(const AdEvent& event) {
  switch (event.type) {
    case AdEventType::Loaded:
      // Stored before the base class handles the event, so code run from there already sees the
      // new reward.
      reward_ = event.reward;
      break;
    case AdEventType::FailedToShow:
      Fire(onFailedToShow, AdError{event.message});
      return;
    case AdEventType::UserEarnedReward:
      Fire(onUserEarnedReward, event.reward);
      return;
    default:
      break;
  }
  Ad::Deliver(event);
}

}  // namespace sb
