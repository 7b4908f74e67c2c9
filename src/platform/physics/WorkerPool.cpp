/*
 * Publishes a loop under the mutex, then the caller and the workers claim slices from a shared
 * counter. Each worker reports once per loop through busy_, and the caller waits for zero, so the
 * body and the loop's fields outlive their use. Loops share those fields and must not overlap.
 */
#include "platform/physics/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace sb {

WorkerPool::WorkerPool(int threads) { Start(threads); }

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::SetThreads(int threads) {
  if (std::max(threads, 1) == this->threads()) return;
  Stop();
  Start(threads);
}

void WorkerPool::Start(int threads) {
  stopping_ = false;
  // The counters are read here, on the starting thread: a thread that read them itself could start
  // late, take a loop just published for an old one and leave busy_ above zero.
  for (int i = 1; i < std::max(threads, 1); ++i) workers_.emplace_back([this, seen = generation_.load(), primed = primed_] { Work(seen, primed); });
}

void WorkerPool::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : workers_) t.join();
  workers_.clear();
}

void WorkerPool::RunSlices(int count, int slice, const void* body, Call call) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    body_ = body;
    call_ = call;
    count_ = count;
    slice_ = std::max(slice, 1);
    next_.store(0, std::memory_order_relaxed);
    busy_ = int(workers_.size());
    // Stored last: a primed worker reads it without the mutex, and seeing the new number means it
    // sees the fields above too.
    generation_.store(generation_.load() + 1, std::memory_order_release);
  }
  wake_.notify_all();
  TakeSlices();
  // Workers that wake late find no slice left and report at once.
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0; });
}

void WorkerPool::Prime() {
  if (workers_.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++primed_;
  }
  wake_.notify_all();
}

void WorkerPool::TakeSlices() {
  for (;;) {
    // With count 10 and slice 4 the claims are 0..4, 4..8 and 8..10; the next begin, 12, ends the
    // loop.
    int begin = next_.fetch_add(slice_, std::memory_order_relaxed);
    if (begin >= count_) return;
    call_(body_, begin, std::min(begin + slice_, count_));
  }
}

// How long a primed thread waits awake for its loop before it goes back to sleep.
constexpr auto kPrimedWait = std::chrono::milliseconds(2);

bool WorkerPool::AwaitLoop(uint64_t seen) const {
  auto until = std::chrono::steady_clock::now() + kPrimedWait;
  while (generation_.load(std::memory_order_acquire) == seen) {
    if (stopping_ || std::chrono::steady_clock::now() > until) return false;
    std::this_thread::yield();
  }
  return true;
}

// `seen`, `seenPrimed`: the last loop and call to Prime before this thread started.
void WorkerPool::Work(uint64_t seen, uint64_t seenPrimed) {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen || primed_ != seenPrimed; });
      if (stopping_) return;
      seenPrimed = primed_;
    }
    // After a timeout seen is unchanged, so a loop published later still wakes this thread.
    if (!AwaitLoop(seen)) continue;
    seen = generation_.load(std::memory_order_acquire);
    TakeSlices();
    bool last;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      last = --busy_ == 0;
    }
    if (last) done_.notify_one();
  }
}

}  // namespace sb
