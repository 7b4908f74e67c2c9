#pragma once
// The desktop's ad network: house ads served on the machine itself. Every call is answered on a
// worker thread after a short latency, and the answer is raised from that thread, as a phone's ads
// SDK does. Whether there is an ad to give is a setting (the app's `--ads fill|nofill|offline`).
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/sdk/AdNetwork.h"

namespace sb {

enum class AdFill {
  Fill,     // every load gets an ad
  NoFill,   // the network answers, but has nothing to show
  Offline,  // no network: every load fails
};
std::optional<AdFill> AdFillFromName(std::string_view name);  // "fill", "nofill", "offline"
std::string_view AdFillName(AdFill fill);

struct LocalAdSettings {
  AdFill fill = AdFill::Fill;
  float latencySeconds = 0.3f;
  // Answers count exactly latencySeconds of game time after the call (the worker answers at once,
  // the SDK holds the answer until then and waits for a late one), so a headless run with the same
  // seed is the same run.
  bool lockstep = false;
  Reward reward{1.0, "coins"};
};

class LocalAdNetwork : public AdNetwork {
 public:
  explicit LocalAdNetwork(LocalAdSettings settings = {});
  // Drops the calls not answered yet.
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void Initialize() override;
  void Load(const LoadCall& call) override;
  double lockstepLatency() const override;
  const LocalAdSettings& settings() const { return settings_; }

 private:
  struct Job {
    std::chrono::steady_clock::time_point due;
    std::optional<LoadCall> load;  // empty: initialisation
  };

  void Schedule(std::optional<LoadCall> load);
  void Run();
  AdEvent Answer(const Job& job) const;
  AdEvent AnswerLoad(const LoadCall& call) const;

  const LocalAdSettings settings_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;  // all share one latency, so they fall due in call order
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace sb
