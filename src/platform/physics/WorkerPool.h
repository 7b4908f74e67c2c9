#pragma once
// A few threads that share out one loop at a time: Run(count, body) calls body(begin, end) on
// slices of 0..count, the calling thread taking slices too, and returns when all are done. The
// threads sleep between loops. Nothing is allocated after construction, so a step that uses it
// stays allocation-free. With one thread (the default) there are no extra threads at all.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace sb {

class WorkerPool {
 public:
  explicit WorkerPool(int threads = 1);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Threads taking part in a loop, the caller's included (1 or more).
  int threads() const { return int(workers_.size()) + 1; }
  void SetThreads(int threads);
  // Tells the threads a loop is coming soon: they wake now and wait for it awake (for a while),
  // so the loop does not start with the time a sleeping thread takes to be scheduled.
  void Prime();

  template <class Body>
  void Run(int count, int slice, const Body& body) {
    if (threads() == 1 || count <= slice) {
      body(0, count);
      return;
    }
    RunSlices(count, slice, &body, [](const void* b, int begin, int end) { (*static_cast<const Body*>(b))(begin, end); });
  }

 private:
  using Call = void (*)(const void* body, int begin, int end);

  void Start(int threads);
  void Stop();
  void RunSlices(int count, int slice, const void* body, Call call);
  void TakeSlices();
  void Work(uint64_t seen, uint64_t seenPrimed);
  bool AwaitLoop(uint64_t seen) const;

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::atomic<uint64_t> generation_{0};  // one per loop; workers wait for it to change
  uint64_t primed_ = 0;                  // one per Prime()
  int busy_ = 0;             // workers still in the current loop
  std::atomic<bool> stopping_{false};
  // The current loop.
  const void* body_ = nullptr;
  Call call_ = nullptr;
  int count_ = 0, slice_ = 1;
  std::atomic<int> next_{0};
};

}  // namespace sb
