/*
 * Hands out the identifiers set by build macros; callers get views of the text, not strings they
 * own.
 */
#include "platform/sdk/AppInfo.h"

namespace sb {

std::string_view AppInfo::packageId() { return SUGARBLADE_PACKAGE_ID; }
std::string_view AppInfo::bannerUnitId() { return SUGARBLADE_AD_UNIT_BANNER; }
std::string_view AppInfo::interstitialUnitId() { return SUGARBLADE_AD_UNIT_INTERSTITIAL; }
std::string_view AppInfo::rewardedUnitId() { return SUGARBLADE_AD_UNIT_REWARDED; }

}  // namespace sb
