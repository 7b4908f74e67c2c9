#pragma once
// The desktop's analytics: every event becomes one JSON object on its own line of
// <data dir>/analytics.jsonl, with the wall-clock time and this launch's session id. The file is
// written on a background thread and kept to a few MB (see kMaxFileBytes); a file that cannot be written is logged once
// ("analytics: ...") and the game plays on without it.
#include <string>
#include <string_view>

#include "platform/sdk/Analytics.h"
#include "platform/sdk/BackgroundFileWriter.h"

namespace sb {

class JsonlAnalytics : public Analytics {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  // Kept as the log is: past 4 MB the file moves to analytics.1.jsonl, and three older files stay.
  static constexpr std::size_t kMaxFileBytes = std::size_t(4) << 20;
  static constexpr std::size_t kOlderFiles = 3;

  explicit JsonlAnalytics(const std::string& dataDir);

  void Initialize() override;
  void ProgressionEvent(ProgressionStatus status, std::string_view progression) override;
  void DesignEvent(std::string_view eventName, float value) override;

  // Waits until every event so far is in the file (or dropped).
  void Flush() { writer_.Flush(); }
  const std::string& path() const { return writer_.path(); }
  const std::string& sessionId() const { return sessionId_; }

 private:
  void Send(std::string line);
  void WarnIfUninitialized();

  std::string sessionId_;
  bool initialized_ = false;
  bool warnedUninitialized_ = false;
  BackgroundFileWriter writer_;
};

}  // namespace sb
