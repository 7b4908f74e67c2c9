// One frame of the world over many idle components and live tasks: time and heap allocations.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/core/World.h"

namespace {

// Measures World::Tick with components whose Update does next to nothing and tasks that never
// finish, so what remains is the cost of walking and stepping them.
class Idle : public sb::Component {
  SB_COMPONENT(Idle)
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
};

// Asks for another step each time, which keeps the number of live tasks constant through the run.
struct Forever : sb::Task {
  float t = 0;
  sb::TaskStep Step(sb::World& w) override {
    t += w.frameTime();
    return sb::TaskStep::Next();
  }
};

void BM_FrameIdleObjectsAndTasks(benchmark::State& state) {
  sb::World world;
  const int objects = int(state.range(0)), tasks = int(state.range(1));
  for (int i = 0; i < objects; ++i) {
    auto& c = world.CreateObject("o").AddComponent<Idle>();
    // Only the first objects get a task: {2000, 200} gives 2000 updates and 200 steps a frame, and
    // its difference from {2000, 0} is the price of the tasks.
    if (i < tasks) c.StartTask<Forever>();
  }
  for (int i = 0; i < 10; ++i) world.Tick(1.f / 35.f);  // warm up: starts, capacities
  uint64_t before = sb::bench::AllocationCount();
  for (auto _ : state) world.Tick(1.f / 35.f);
  state.counters["allocs_per_frame"] = double(sb::bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_FrameIdleObjectsAndTasks)->Args({2000, 0})->Args({2000, 200})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
