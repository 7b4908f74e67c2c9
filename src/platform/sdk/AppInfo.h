#pragma once
// Identifiers fixed when the game is built (CMake cache settings SUGARBLADE_PACKAGE_ID and
// SUGARBLADE_AD_UNIT_*): the app's package id, for its store page, and one ad unit per ad format.
#include <string_view>

namespace sb {

class AppInfo {
 public:
  static std::string_view packageId();
  static std::string_view bannerUnitId();
  static std::string_view interstitialUnitId();
  static std::string_view rewardedUnitId();
};

}  // namespace sb
