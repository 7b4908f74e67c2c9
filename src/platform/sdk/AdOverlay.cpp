/*
 * Copies a shown ad's data into the overlay and runs its close countdown.
 */
#include "platform/sdk/AdOverlay.h"

#include <algorithm>

#include "platform/sdk/Ad.h"

namespace sb {

void AdOverlay::Open(const Ad& ad, float closeDelaySeconds, Reward reward) {
  ad_ = ad.id();
  format_ = ad.format();
  unitId_ = ad.unitId();
  secondsUntilClose_ = std::max(closeDelaySeconds, 0.f);
  reward_ = std::move(reward);
}

bool AdOverlay::Advance(float seconds) {
  if (!IsShowing() || secondsUntilClose_ <= 0.f) return false;
  secondsUntilClose_ = std::max(secondsUntilClose_ - seconds, 0.f);
  // Clamping to 0 makes the exact comparison work; later calls return at the guard above.
  return secondsUntilClose_ == 0.f;
}

}  // namespace sb
