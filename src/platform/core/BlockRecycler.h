#pragma once
// Keeps freed blocks of memory by size and hands them out again, so what is made and dropped all
// through a level (tasks, the physics library's nodes and pairs) stops reaching the heap once its
// peak has been reached. Blocks come in 16-byte steps up to kLargest; larger ones go to the heap
// each time. Thread-safe; the memory is kept for the life of the process.
#include <cstddef>

namespace sb {

class BlockRecycler {
 public:
  static constexpr std::size_t kStep = 16;
  static constexpr std::size_t kLargest = 1024;

  // The process-wide recycler of one kind of user (its blocks are kept apart from the others').
  static BlockRecycler& ForTasks();
  static BlockRecycler& ForPhysics();

  // At least `size` bytes, aligned as operator new aligns.
  void* Take(std::size_t size);
  // A block from Take with the same size.
  void Give(void* block, std::size_t size) noexcept;

 private:
  struct State;
  BlockRecycler();
  State* state_;
};

}  // namespace sb
