#include "platform/sdk/InterstitialAd.h"

#include "platform/core/Log.h"
#include "platform/sdk/AdsSdk.h"

namespace sb {

InterstitialAd::InterstitialAd(AdsSdk& sdk, std::string unitId) : Ad(sdk, AdFormat::Interstitial, std::move(unitId)) {}

bool InterstitialAd::Show() {
  if (!sdk() || !IsLoaded()) return false;
  if (!sdk()->OnMainThread()) return false;
  if (!sdk()->OpenFullScreen(*this, {})) {
    log::Warn("ads: interstitial {} not shown: another ad is on screen", unitId());
    return false;
  }
  MarkShown();
  return true;
}

void InterstitialAd::Deliver(const AdEvent& event) {
  if (event.type == AdEventType::LeavingApplication) {
    Fire(onLeavingApplication);
    return;
  }
  Ad::Deliver(event);
}

}  // namespace sb
