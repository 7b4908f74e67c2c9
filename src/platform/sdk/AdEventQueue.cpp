/*
 * One mutex guards the list of events: Push appends and wakes waiters, TakeAll empties the list in
 * arrival order, and WaitForAnswer blocks until a matching answer is queued or time runs out.
 */
#include "platform/sdk/AdEventQueue.h"

#include <algorithm>
#include <iterator>

namespace sb {

void AdEventQueue::Push(AdEvent event) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  pushed_.notify_all();
}

void AdEventQueue::TakeAll(std::vector<AdEvent>& out) {
  std::lock_guard lock(mutex_);
  if (out.empty()) {
    out.swap(events_);  // both vectors keep their capacity, so a steady frame allocates nothing
    return;
  }
  std::move(events_.begin(), events_.end(), std::back_inserter(out));
  events_.clear();
}

bool AdEventQueue::WaitForAnswer(uint64_t request, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The answer stays queued for TakeAll; one already there returns at once.
  return pushed_.wait_for(lock, timeout, [&] { return HoldsAnswer(request); });
}

std::size_t AdEventQueue::size() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

// Call with mutex_ held.
bool AdEventQueue::HoldsAnswer(uint64_t request) const {
  return std::any_of(events_.begin(), events_.end(), [&](const AdEvent& e) { return e.request == request; });
}

}  // namespace sb
