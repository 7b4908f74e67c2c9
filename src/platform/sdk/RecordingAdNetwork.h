#pragma once
// An ad network for tests: it answers initialisation at once and keeps every load call, which the
// test answers when and from whichever thread it likes.
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/AdNetwork.h"

namespace sb {

class RecordingAdNetwork : public AdNetwork {
 public:
  void Initialize() override;
  void Load(const LoadCall& call) override;

  // Every load so far, oldest first (a copy: the recording may grow meanwhile).
  std::vector<LoadCall> loads() const;
  int initializeCalls() const;

  // Answers a load; safe from any thread.
  void Fill(const LoadCall& call, Reward reward = {1.0, "coins"});
  void FailToLoad(const LoadCall& call, std::string message);

 private:
  mutable std::mutex mutex_;
  std::vector<LoadCall> loads_;
  int initializeCalls_ = 0;
};

}  // namespace sb
