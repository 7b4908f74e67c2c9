// What the preference store's end-of-frame Commit costs with N keys written during the frame:
// 0 (most frames), 1 (a typical event), 35 (the first-launch block). The file lives in the system
// temp folder; set TMPDIR to measure another disk. "allocs" counts operator new per Commit
// (SQLite's own malloc is not seen); "max_us" is the slowest single Commit of the run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

struct BenchFolder {
  fs::path path = fs::temp_directory_path() / ("sb_bench_prefs_" + std::to_string(getpid()));
  BenchFolder() { fs::create_directories(path); }
  ~BenchFolder() { fs::remove_all(path); }
};

void BM_Commit(benchmark::State& state) {
  BenchFolder folder;
  auto store = sb::SqlitePrefStore::Open((folder.path / "prefs.db").string());
  std::vector<std::string> keys;
  for (int i = 0; i < state.range(0); ++i) keys.push_back("Key" + std::to_string(i));
  int32_t value = 0;
  uint64_t allocations = 0;
  double slowest = 0;
  for (auto _ : state) {
    ++value;
    for (const std::string& key : keys) store->SetInt(key, value);
    const uint64_t before = sb::bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    store->Commit();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    slowest = std::max(slowest, took.count());
    allocations += sb::bench::AllocationCount() - before;
  }
  state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
  state.counters["max_us"] = slowest;
}

}  // namespace

BENCHMARK(BM_Commit)->ArgName("dirty")->Arg(0)->Arg(1)->Arg(35)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
