/*
 * Gives each event type a short phrase as a view of a string literal, valid for the whole run.
 */
#include "platform/sdk/AdEvent.h"

namespace sb {

std::string_view AdEventTypeName(AdEventType type) {
  switch (type) {
    case AdEventType::Initialized:
      return "initialized";
    case AdEventType::Loaded:
      return "loaded";
    case AdEventType::FailedToLoad:
      return "failed to load";
    case AdEventType::Opening:
      return "opening";
    case AdEventType::FailedToShow:
      return "failed to show";
    case AdEventType::UserEarnedReward:
      return "earned reward";
    case AdEventType::Closed:
      return "closed";
    case AdEventType::LeavingApplication:
      return "leaving application";
  }
  // Reached only by a value outside the enumerators.
  return "event";
}

}  // namespace sb
