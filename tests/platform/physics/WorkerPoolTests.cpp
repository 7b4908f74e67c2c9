#include "platform/physics/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace sb::test {
namespace {

// Every index of every loop is visited exactly once, whatever the thread count, the slice size,
// and after the count has changed.
TEST(WorkerPool, RunsEachIndexOnceAcrossThreadCountsAndLoops) {
  WorkerPool pool;
  for (int threads : {1, 3, 8, 2}) {
    pool.SetThreads(threads);
    EXPECT_EQ(pool.threads(), threads);
    for (int count : {0, 1, 31, 1000}) {
      for (int slice : {1, 16}) {
        std::vector<std::atomic<int>> seen(static_cast<std::size_t>(count));
        pool.Run(count, slice, [&](int begin, int end) {
          for (int i = begin; i < end; ++i) seen[std::size_t(i)].fetch_add(1);
        });
        for (int i = 0; i < count; ++i) ASSERT_EQ(seen[std::size_t(i)].load(), 1) << threads << "/" << count;
      }
    }
  }
}

}  // namespace
}  // namespace sb::test
