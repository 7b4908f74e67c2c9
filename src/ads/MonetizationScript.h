#pragma once
// The ad manager: the one place the screens ask for ads.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class MonetizationScript : public Component {
  SB_COMPONENT(MonetizationScript)
 public:
  static MonetizationScript* Instance();

  void Awake() override;
  // Shows an interstitial when one is ready; false when none is.
  bool ShowInterstitialAd();
};

}  // namespace sb
