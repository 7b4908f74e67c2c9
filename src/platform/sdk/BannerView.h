#pragma once
// A banner: a strip across the screen (the bottom, as the game places it) showing an ad once one
// is loaded. The UI layer draws it from AdsSdk::bannerStrip().
#include "platform/sdk/Ad.h"

namespace sb {

class BannerView : public Ad {
 public:
  BannerView(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position);

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  // A loaded banner is on screen unless hidden.
  void Show() { hidden_ = false; }
  void Hide() { hidden_ = true; }
  bool IsVisible() const { return IsLoaded() && !hidden_; }
  // Takes the banner off the screen for good; it raises no more events.
  void Destroy();

  std::function<void()> onLeavingApplication;

  void Deliver(const AdEvent& event) override;

 private:
  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
};

}  // namespace sb
