#pragma once
// Base of the box and sphere colliders. A collider takes part in physics while it is enabled on an
// active object. The physics world reads the fields and the transform of colliders moved by a
// body before every step; those of static ones when their transform changes or on Refresh().
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"  // field codecs
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsId.h"

namespace sb {

class Rigidbody;

// The unscaled shape of a collider; the physics world applies the transform's scale.
struct ColliderShape {
  enum Kind { Box, Sphere };
  Kind kind = Box;
  Vec3 size{1.f};       // box: full extents along the local axes
  float radius = 0.5f;  // sphere
};

class Collider : public Component {
 public:
  Vec3 center{0.f};  // in the object's local space, so scaled and rotated with it
  bool isTrigger = false;

  virtual ColliderShape shape() const = 0;

  // A collider without a body is looked at again only when its transform changes: after changing
  // its fields at run time, call this so that the next step reads them.
  void Refresh();

  // The body that moves this collider: a Rigidbody on its object or the nearest one above it.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // A copy (Instantiate) enters physics on its own when it is enabled.
  Collider(const Collider& o) : Component(o), center(o.center), isTrigger(o.isTrigger) {}

  template <class T>
  static void ReflectCollider(ClassBuilder<T>& c) {
    c.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
  }

 private:
  friend class PhysicsWorld;
  ColliderId physicsId_;  // while the physics world knows this collider
};

}  // namespace sb
