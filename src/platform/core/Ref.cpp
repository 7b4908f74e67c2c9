/*
 * Hands out slots for pointers, reusing the most recently freed one first.
 */
#include "platform/core/Ref.h"

namespace sb {

uint32_t SlotTable::Add(void* ptr) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.push_back({});
  }
  slots_[index].ptr = ptr;
  return index;
}

void SlotTable::Remove(uint32_t index) {
  Slot& s = slots_[index];
  s.ptr = nullptr;
  // The new generation makes old handles miss; a wrapped counter skips 0.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(index);
}

}  // namespace sb
