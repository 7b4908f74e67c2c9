#pragma once
// Small value types shared by the ads SDK, its ads and its network backends.
#include <cstdint>
#include <string>
#include <string_view>

namespace sb {

// Names one ad object for the lifetime of its SDK; 0 is the SDK itself.
using AdId = uint64_t;

enum class AdFormat { Banner, Interstitial, Rewarded };
std::string_view AdFormatName(AdFormat format);

// Full screen width; the height follows the screen (a strip of kBannerHeightFraction of it).
enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

// A smart banner on a phone held upright is about 50 dp of some 640 dp: the bottom 8 % of the screen,
// well clear of the play area's centre.
inline constexpr float kBannerHeightFraction = 0.08f;
static_assert(kBannerHeightFraction < 0.5f, "the banner must never reach the middle of the screen");

struct AdError {
  std::string message;
};

// What a rewarded ad pays once watched to its end.
struct Reward {
  double amount = 0;
  std::string type;
};

struct InitializationStatus {
  bool online = true;
};

}  // namespace sb
