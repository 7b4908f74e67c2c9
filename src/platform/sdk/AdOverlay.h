#pragma once
// The full-screen panel of a shown interstitial or rewarded ad. It covers the game and takes all of
// its input; its close control appears once a countdown has run out. The UI layer draws it from
// this state and sends the player's clicks to AdsSdk::Close and AdsSdk::ClickOverlay.
#include <string>

#include "platform/sdk/AdTypes.h"

namespace sb {

class Ad;

class AdOverlay {
 public:
  bool IsShowing() const { return ad_ != 0; }
  AdId ad() const { return ad_; }
  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  // 0 once the close control is offered.
  float secondsUntilClose() const { return secondsUntilClose_; }
  bool CanClose() const { return IsShowing() && secondsUntilClose_ <= 0.f; }
  // What a rewarded ad pays when its countdown ends.
  const Reward& reward() const { return reward_; }

  // The SDK's side.
  void Open(const Ad& ad, float closeDelaySeconds, Reward reward);
  // Runs the countdown; true on the call that brings it to zero.
  bool Advance(float seconds);
  void Clear() { *this = AdOverlay(); }

 private:
  AdId ad_ = 0;
  AdFormat format_ = AdFormat::Interstitial;
  std::string unitId_;
  float secondsUntilClose_ = 0.f;
  Reward reward_;
};

}  // namespace sb
