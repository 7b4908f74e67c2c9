#pragma once
// A box: `size` along the object's local axes around `center`, times the object's scale.
#include "platform/physics/Collider.h"

namespace sb {

class BoxCollider : public Collider {
  SB_COMPONENT(BoxCollider)
 public:
  Vec3 size{1.f};

  BoxCollider() = default;
  BoxCollider(const BoxCollider& o) = default;

  static void Reflect(ClassBuilder<BoxCollider>& c) {
    ReflectCollider(c);
    c.Field("size", &BoxCollider::size);
  }

  ColliderShape shape() const override { return {ColliderShape::Box, size, 0.f}; }
};

}  // namespace sb
