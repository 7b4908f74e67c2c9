#pragma once
// A full-screen ad the player chooses to watch for a reward, paid once it has run to its end.
// Each fill shows once; load again for the next one.
#include "platform/sdk/Ad.h"

namespace sb {

class RewardedAd : public Ad {
 public:
  RewardedAd(AdsSdk& sdk, std::string unitId);

  // Puts the loaded ad over the game (onOpening follows). Without a loaded ad, or while another is
  // up, onFailedToShow follows instead.
  void Show();
  // What the loaded ad pays.
  const Reward& reward() const { return reward_; }

  std::function<void(const AdError&)> onFailedToShow;
  std::function<void(const Reward&)> onUserEarnedReward;

  void Deliver(const AdEvent& event) override;

 private:
  void FailToShow(std::string message);

  Reward reward_;
};

}  // namespace sb
