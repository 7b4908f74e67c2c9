#pragma once
// The game-analytics SDK as the game sees it: one initialisation, then progression events (a level
// started, failed or completed; the level number as the progression string) and design events (a
// name and a value). Backends: JsonlAnalytics (a file of JSON lines), RecordingAnalytics (tests).
#include <string_view>

namespace sb {

enum class ProgressionStatus { Start, Fail, Complete };
std::string_view ProgressionStatusName(ProgressionStatus status);  // "start", "fail", "complete"

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
  virtual void DesignEvent(std::string_view eventName, float value) = 0;
};

}  // namespace sb
