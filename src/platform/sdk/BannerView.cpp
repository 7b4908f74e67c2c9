/*
 * Builds a banner, takes it out of the SDK and handles its click-through event.
 */
#include "platform/sdk/BannerView.h"

#include "platform/sdk/AdsSdk.h"

namespace sb {

BannerView::BannerView(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position)
    : Ad(sdk, AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

void BannerView::Destroy() {
  // Once the id is gone from the SDK's table, events still queued for this banner are dropped.
  if (sdk()) sdk()->Unregister(id());
  Detach();
}

void BannerView::Deliver(const AdEvent& event) {
  if (event.type == AdEventType::LeavingApplication) {
    Fire(onLeavingApplication);
    return;
  }
  Ad::Deliver(event);
}

}  // namespace sb
