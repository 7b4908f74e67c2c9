#pragma once
// A full-screen ad shown at a break in play. Each fill shows once; load again for the next one.
#include "platform/sdk/Ad.h"

namespace sb {

class InterstitialAd : public Ad {
 public:
  InterstitialAd(AdsSdk& sdk, std::string unitId);

  // Puts the loaded ad over the game (onOpening follows). False, with nothing shown, when no ad is
  // loaded or another full-screen ad is up.
  bool Show();

  std::function<void()> onLeavingApplication;

  void Deliver(const AdEvent& event) override;
};

}  // namespace sb
