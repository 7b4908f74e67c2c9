#pragma once
// Generation-checked handles. A Ref tests false once its target is destroyed. Dereferencing a dead
// one is misuse: an SB_ASSERT that names the component and field when the handle is an authored
// field of the component being called. Where the assert carries on (release), DeadReference ends
// that callback at its boundary in the world, so nothing past the dead use runs and no exception
// leaves the frame.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace sb {

class DeadReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Asserts on the use of a dead handle at `handle` (see the top of this file), then throws
// DeadReference: a dead handle has nothing to give.
[[noreturn]] void FailDeadReference(const void* handle, bool null);

// Slots for objects or components; index 0 is never used, so a zero handle is null.
class SlotTable {
 public:
  SlotTable() { slots_.push_back({}); }
  uint32_t Add(void* ptr);
  void Remove(uint32_t index);
  void* Get(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.ptr : nullptr;
  }
  uint32_t Generation(uint32_t index) const { return slots_[index].generation; }

 private:
  struct Slot {
    void* ptr = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// What a GameObject or Component knows about its own slot.
class Handled {
 public:
  const SlotTable* slotTable() const { return table_; }
  uint32_t slotIndex() const { return index_; }
  uint32_t slotGeneration() const { return generation_; }

 protected:
  Handled() = default;
  Handled(const Handled&) {}  // a copy is a new thing with a slot of its own
  Handled& operator=(const Handled&) = delete;
  void BindSlot(SlotTable* table, uint32_t index) {
    table_ = table;
    index_ = index;
    generation_ = table->Generation(index);
  }

 private:
  friend class World;
  SlotTable* table_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      table_ = target->slotTable();
      index_ = target->slotIndex();
      generation_ = target->slotGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The target, or nullptr once it is destroyed.
  T* get() const { return table_ ? static_cast<T*>(static_cast<Handled*>(table_->Get(index_, generation_))) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  bool operator==(const Ref& o) const {
    return index_ == o.index_ && generation_ == o.generation_ && table_ == o.table_;
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool isNull() const { return index_ == 0; }

  // A component reference narrowed to a derived class; null when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  T* Checked() const {
    T* p = get();
    if (!p) [[unlikely]]
      FailDeadReference(this, isNull());
    return p;
  }
  const SlotTable* table_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace sb
