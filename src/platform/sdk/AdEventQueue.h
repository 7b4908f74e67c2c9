#pragma once
// The hand-over point between the threads an ad network answers on and the game's main thread.
// Any thread pushes; the main thread takes everything at once, once per frame, in push order.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/sdk/AdEvent.h"

namespace sb {

class AdEventQueue {
 public:
  void Push(AdEvent event);
  // Appends every queued event to `out`, oldest first, and empties the queue.
  void TakeAll(std::vector<AdEvent>& out);
  // Waits until the answer to load `request` is queued; false when `timeout` passes first.
  bool WaitForAnswer(uint64_t request, std::chrono::milliseconds timeout);
  std::size_t size() const;

 private:
  bool HoldsAnswer(uint64_t request) const;

  mutable std::mutex mutex_;
  std::condition_variable pushed_;
  std::vector<AdEvent> events_;
};

}  // namespace sb
