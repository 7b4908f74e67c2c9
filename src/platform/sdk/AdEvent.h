#pragma once
// One thing that happened to an ad (or to the SDK), on its way from whatever thread raised it to
// the ad's handler on the main thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/AdTypes.h"

namespace sb {

enum class AdEventType {
  Initialized,  // the SDK is ready (ad 0)
  Loaded,
  FailedToLoad,
  Opening,
  FailedToShow,
  UserEarnedReward,
  Closed,
  LeavingApplication,
};
std::string_view AdEventTypeName(AdEventType type);

struct AdEvent {
  AdEvent() = default;
  AdEvent(AdEventType what, AdId which, uint64_t answers = 0) : type(what), ad(which), request(answers) {}
  AdEvent(AdEventType what, AdId which, uint64_t answers, std::string why)
      : type(what), ad(which), request(answers), message(std::move(why)) {}

  AdEventType type = AdEventType::Loaded;
  AdId ad = 0;
  uint64_t request = 0;  // the load this answers; 0 for events that answer no load
  std::string message;   // FailedToLoad, FailedToShow
  Reward reward;         // Loaded (what a rewarded ad will pay), UserEarnedReward
  bool online = true;    // Initialized
};

}  // namespace sb
