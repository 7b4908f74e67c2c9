#include "platform/sdk/Ad.h"

#include "platform/core/Log.h"
#include "platform/sdk/AdsSdk.h"

namespace sb {

Ad::Ad(AdsSdk& sdk, AdFormat format, std::string unitId) : sdk_(&sdk), format_(format), unitId_(std::move(unitId)) {
  id_ = sdk.Register(*this);
}

Ad::~Ad() {
  if (sdk_) sdk_->Unregister(id_);
}

void Ad::Load(const AdRequest&) {
  if (!sdk_) {
    log::Warn("ads: {} {} was destroyed or its SDK shut down; load ignored", AdFormatName(format_), unitId_);
    return;
  }
  if (!sdk_->OnMainThread()) return;
  if (loading_) return;
  loading_ = true;
  sdk_->StartLoad(*this);
}

void Ad::Deliver(const AdEvent& event) {
  switch (event.type) {
    case AdEventType::Loaded:
      loading_ = false;
      loaded_ = true;
      Fire(onLoaded);
      break;
    case AdEventType::FailedToLoad:
      // Cleared before the handler runs, so a retry from inside onFailedToLoad is not ignored as a
      // second load.
      loading_ = false;
      loaded_ = false;
      Fire(onFailedToLoad, AdError{event.message});
      break;
    case AdEventType::Opening:
      Fire(onOpening);
      break;
    case AdEventType::Closed:
      Fire(onClosed);
      break;
    default:
      break;
  }
}

void Ad::Detach() {
  sdk_ = nullptr;
  loaded_ = false;
  loading_ = false;
}

}  // namespace sb
