#pragma once
// A sphere of `radius` around `center`, times the largest axis of the object's scale.
#include "platform/physics/Collider.h"

namespace sb {

class SphereCollider : public Collider {
  SB_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

  SphereCollider() = default;
  SphereCollider(const SphereCollider& o) = default;

  static void Reflect(ClassBuilder<SphereCollider>& c) {
    ReflectCollider(c);
    c.Field("radius", &SphereCollider::radius);
  }

  ColliderShape shape() const override { return {ColliderShape::Sphere, Vec3(0.f), radius}; }
};

}  // namespace sb
