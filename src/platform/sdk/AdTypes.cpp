/*
 * Maps each ad format to a lower-case name, with "ad" for a value outside the enum.
 */
#include "platform/sdk/AdTypes.h"

namespace sb {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "ad";
}

}  // namespace sb
