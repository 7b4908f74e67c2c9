#pragma once
// Counts heap allocations made through operator new, so benchmarks can report allocations per frame.
#include <cstdint>

namespace sb::bench {
uint64_t AllocationCount();
}
