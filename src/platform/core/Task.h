#pragma once
// A task is stepped by the world: first inside StartTask, then once per rendered frame.
#include <cstddef>
#include <cstdint>

namespace sb {

class World;

struct TaskStep {
  enum Kind { Continue, Wait, Finished };
  Kind kind = Continue;
  float seconds = 0.f;  // for Wait: game time before the next step
  static TaskStep Next() { return {Continue, 0.f}; }
  static TaskStep After(float seconds) { return {Wait, seconds}; }
  static TaskStep Done() { return {Finished, 0.f}; }
};

class Task {
 public:
  virtual ~Task() = default;
  // Tweens start and end all through a level: their memory is kept by size and handed to the next
  // task of that size, so starting one in a steady frame allocates nothing.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;
  // Called with the world whose frame time and clock the step should use.
  virtual TaskStep Step(World& world) = 0;
};

struct TaskHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const TaskHandle&) const = default;
};

}  // namespace sb
