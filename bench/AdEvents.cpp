// Ad events under load: 100,000 callbacks raised from 4 threads while frames drain the queue on the
// main thread. Every callback must reach its handler once, on the main thread, in the order its
// thread raised it. Build with -DSUGARBLADE_TSAN=ON to check the hand-over for data races.
#include <benchmark/benchmark.h>

#include <atomic>
#include <charconv>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AllocCounter.h"
#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/RecordingAdNetwork.h"

namespace sb {
namespace {

// Checks that ad callbacks raised on worker threads come out complete, in order and on the main
// thread, and measures what the hand-over costs. A Storm wires one interstitial per thread to a
// Tally; failing a load through the recording network sends a sequence number as the error
// message, and the handlers run inside World::Tick. The first benchmark raises everything at once
// and reports an error if the tally is off. The second raises from the ticking thread itself, for
// time and allocations per event.
constexpr int kThreads = 4;
constexpr int kPerThread = 25'000;
constexpr float kFrame = 1.f / 60.f;

struct Tally {
  // The thread that builds the Tally counts as the main one, so a Storm must be built on the
  // thread that ticks its world.
  std::thread::id mainThread = std::this_thread::get_id();
  int64_t handled = 0;
  int64_t offMainThread = 0;
  int64_t outOfOrder = 0;
  std::vector<int> next = std::vector<int>(kThreads, 0);  // next sequence number expected per thread

  void Count(int thread, const std::string& message) {
    ++handled;
    if (std::this_thread::get_id() != mainThread) ++offMainThread;
    // A message that does not parse leaves -1, which differs from the expected number and counts
    // as out of order.
    int sequence = -1;
    std::from_chars(message.data(), message.data() + message.size(), sequence);
    if (sequence != next[thread]) ++outOfOrder;
    // Goes on from the number just seen, so a gap counts once: expecting 5 and getting 7 adds one,
    // then 8 fits again. A swap such as 6, 5, 7 adds three.
    next[thread] = sequence + 1;
  }
};

struct Storm {
  World world;
  // Owned by the AdsSdk through the unique_ptr below; this raw pointer only serves to raise
  // events. The ads are declared after the world, so they are destroyed before it.
  RecordingAdNetwork* network = new RecordingAdNetwork;
  AdsSdk& sdk = world.Provide<AdsSdk>(std::make_unique<AdsSdk>(std::unique_ptr<AdNetwork>(network)));
  std::vector<std::unique_ptr<InterstitialAd>> ads;
  std::vector<LoadCall> calls;
  Tally tally;

  Storm() {
    for (int t = 0; t < kThreads; ++t) {
      ads.push_back(sdk.CreateInterstitialAd("stress-" + std::to_string(t)));
      // Captures this, so a Storm must stay at the address where it was built.
      ads[t]->onFailedToLoad = [this, t](const AdError& e) { tally.Count(t, e.message); };
      ads[t]->Load(AdRequest{});
      // The newest load is the one just made, so calls[t] belongs to ads[t] and thread t's events
      // reach handler t.
      calls.push_back(network->loads().back());
    }
  }
};

void BM_AdEventStorm(benchmark::State& state) {
  int64_t frames = 0, busiestFrame = 0, afterwards = 0;
  Tally tally;
  for (auto _ : state) {
    Storm storm;
    // Holds the workers back until all of them exist, so that they raise against each other from
    // the first event.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < kPerThread; ++i) storm.network->FailToLoad(storm.calls[t], std::to_string(i));
      });
    go = true;
    const int64_t total = int64_t(kThreads) * kPerThread;
    while (storm.tally.handled < total) {
      int64_t before = storm.tally.handled;
      storm.world.Tick(kFrame);
      ++frames;
      busiestFrame = std::max(busiestFrame, storm.tally.handled - before);
    }
    for (auto& t : threads) t.join();
    // Taken with the workers joined, so whatever the extra ticks add was not raised in the
    // meantime.
    int64_t done = storm.tally.handled;
    for (int i = 0; i < 3; ++i) storm.world.Tick(kFrame);  // nothing may come twice
    afterwards = storm.tally.handled - done;
    tally = storm.tally;
  }
  state.counters["raised"] = double(kThreads) * kPerThread;
  state.counters["handled"] = double(tally.handled);
  state.counters["off_main_thread"] = double(tally.offMainThread);
  state.counters["out_of_order"] = double(tally.outOfOrder);
  state.counters["duplicates"] = double(afterwards);
  state.counters["frames"] = double(frames);
  state.counters["busiest_frame"] = double(busiestFrame);
  state.counters["events_per_s"] = benchmark::Counter(double(tally.handled), benchmark::Counter::kIsRate);
  if (tally.handled != int64_t(kThreads) * kPerThread || tally.offMainThread || tally.outOfOrder || afterwards)
    state.SkipWithError("ad events lost, duplicated, reordered or delivered off the main thread");
}
// One iteration only: the tally and the duplicates are those of the last pass, while frames adds
// up over all passes.
BENCHMARK(BM_AdEventStorm)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The steady cost of one frame's hand-over: N events queued, then one tick delivers them.
void BM_HandOverPerFrame(benchmark::State& state) {
  Storm storm;
  const int n = int(state.range(0));
  uint64_t allocations = bench::AllocationCount();
  for (auto _ : state) {
    // Each message is "0", so the tally's order count means nothing here and is not reported.
    for (int i = 0; i < n; ++i) storm.network->FailToLoad(storm.calls[0], "0");
    storm.world.Tick(kFrame);
  }
  allocations = bench::AllocationCount() - allocations;
  state.SetItemsProcessed(state.iterations() * n);
  // Includes what the tick itself allocates, shared out over n: with 16 events, each carries a
  // sixteenth of it.
  state.counters["allocs_per_event"] = double(allocations) / double(state.iterations() * n);
}
BENCHMARK(BM_HandOverPerFrame)->Arg(1)->Arg(16)->Arg(1000);

}  // namespace
}  // namespace sb

BENCHMARK_MAIN();
