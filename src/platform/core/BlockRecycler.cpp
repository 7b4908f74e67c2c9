#include "platform/core/BlockRecycler.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SB_POISON_KEPT_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SB_POISON_KEPT_BLOCKS 1
#endif
#endif
#ifdef SB_POISON_KEPT_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

namespace sb {
namespace {

constexpr std::size_t Bucket(std::size_t size) { return size == 0 ? 0 : (size - 1) / BlockRecycler::kStep; }
constexpr std::size_t BucketBytes(std::size_t bucket) { return (bucket + 1) * BlockRecycler::kStep; }

// A kept block is poisoned under AddressSanitizer: a use after it was given back is still reported.
void Poison(void* block, std::size_t bytes) {
#ifdef SB_POISON_KEPT_BLOCKS
  ASAN_POISON_MEMORY_REGION(block, bytes);
#else
  (void)block, (void)bytes;
#endif
}

void Unpoison(void* block, std::size_t bytes) {
#ifdef SB_POISON_KEPT_BLOCKS
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
  (void)block, (void)bytes;
#endif
}

}  // namespace

// The kept blocks are listed apart from their memory, which stays poisoned under AddressSanitizer
// (and reachable for its leak checker).
struct BlockRecycler::State {
  std::mutex mutex;  // worlds in other threads (tests, tools) share it
  std::array<std::vector<void*>, kLargest / kStep> free;
};

BlockRecycler::BlockRecycler() : state_(new State) {}

// Never destroyed: blocks are given back during static teardown too.
BlockRecycler& BlockRecycler::ForTasks() {
  static auto* recycler = new BlockRecycler;
  return *recycler;
}

BlockRecycler& BlockRecycler::ForPhysics() {
  static auto* recycler = new BlockRecycler;
  return *recycler;
}

void* BlockRecycler::Take(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  std::size_t bucket = Bucket(size);
  {
    std::lock_guard lock(state_->mutex);
    if (std::vector<void*>& kept = state_->free[bucket]; !kept.empty()) {
      void* block = kept.back();
      kept.pop_back();
      Unpoison(block, BucketBytes(bucket));
      return block;
    }
  }
  return ::operator new(BucketBytes(bucket));
}

void BlockRecycler::Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kLargest) return ::operator delete(block);
  std::size_t bucket = Bucket(size);
  Poison(block, BucketBytes(bucket));
  std::lock_guard lock(state_->mutex);
  state_->free[bucket].push_back(block);  // grows only with the peak of blocks kept
}

}  // namespace sb
