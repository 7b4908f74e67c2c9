#pragma once
// Analytics for tests and silent runs: keeps every event in memory, in order.
#include <string>
#include <vector>

#include "platform/sdk/Analytics.h"

namespace sb {

struct AnalyticsRecord {
  enum class Kind { Progression, Design } kind;
  ProgressionStatus status = ProgressionStatus::Start;  // progression events
  std::string text;                                     // the progression string, or the design event's name
  float value = 0;                                      // design events
};

class RecordingAnalytics : public Analytics {
 public:
  void Initialize() override { ++initializeCalls_; }
  void ProgressionEvent(ProgressionStatus status, std::string_view progression) override {
    events_.push_back({AnalyticsRecord::Kind::Progression, status, std::string(progression)});
  }
  void DesignEvent(std::string_view eventName, float value) override {
    events_.push_back({AnalyticsRecord::Kind::Design, ProgressionStatus::Start, std::string(eventName), value});
  }

  int initializeCalls() const { return initializeCalls_; }
  const std::vector<AnalyticsRecord>& events() const { return events_; }

 private:
  int initializeCalls_ = 0;
  std::vector<AnalyticsRecord> events_;
};

}  // namespace sb
