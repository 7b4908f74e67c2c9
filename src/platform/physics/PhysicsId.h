#pragma once
// Checked handles to the physics side of a collider or a body: a slot of the physics world's table
// and that slot's generation, as Box2D's ids. Zero is null; a handle whose proxy has left physics
// resolves to nothing, so a stale one is a skipped step, never a dangling pointer.
#include <cstdint>

namespace sb {

template <class Tag>
struct PhysicsId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const PhysicsId&) const = default;
};

using ColliderId = PhysicsId<struct ColliderTag>;
using BodyId = PhysicsId<struct BodyTag>;

}  // namespace sb
