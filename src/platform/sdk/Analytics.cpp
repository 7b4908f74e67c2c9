/*
 * Turns a progression status into its lower-case name; a value outside the enum reads as "start".
 */
#include "platform/sdk/Analytics.h"

namespace sb {

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Fail:
      return "fail";
    case ProgressionStatus::Complete:
      return "complete";
  }
  return "start";
}

}  // namespace sb
