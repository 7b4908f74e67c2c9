/*
 * Records load calls under a mutex and raises answers only when told to, except for
 * initialisation.
 */
#include "platform/sdk/RecordingAdNetwork.h"

namespace sb {

void RecordingAdNetwork::Initialize() {
  {
    std::lock_guard lock(mutex_);
    ++initializeCalls_;
  }
  // Raised after the lock is released: a receiver that calls loads() or initializeCalls() would
  // otherwise deadlock on the mutex.
  Raise(AdEvent(AdEventType::Initialized, 0));
}

void RecordingAdNetwork::Load(const LoadCall& call) {
  std::lock_guard lock(mutex_);
  loads_.push_back(call);
}

std::vector<LoadCall> RecordingAdNetwork::loads() const {
  std::lock_guard lock(mutex_);
  return loads_;
}

int RecordingAdNetwork::initializeCalls() const {
  std::lock_guard lock(mutex_);
  return initializeCalls_;
}

void RecordingAdNetwork::Fill(const LoadCall& call, Reward reward) {
  // The ad and request ids are copied from the call, tying the answer to that load.
  AdEvent event(AdEventType::Loaded, call.ad, call.request);
  event.reward = std::move(reward);
  Raise(std::move(event));
}

void RecordingAdNetwork::FailToLoad(const LoadCall& call, std::string message) {
  Raise(AdEvent(AdEventType::FailedToLoad, call.ad, call.request, std::move(message)));
}

}  // namespace sb
