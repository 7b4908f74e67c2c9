#pragma once
// What each Bullet object of this module points back to (its user pointer): enough for the pair
// filter and the contact reader to tell colliders, bodies and layers apart.
#include <cstdint>

#include "platform/core/Math.h"

namespace sb {

class Rigidbody;

// A world pose without scale.
struct Pose {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  bool operator==(const Pose& o) const { return position == o.position && rotation == o.rotation; }
};

struct PhysicsProxy {
  enum Kind : uint8_t {
    OneCollider,  // a static or kinematic object made for one collider (a ColliderProxy)
    DynamicBody,  // a simulated body holding the solid colliders of its object (a BodyProxy)
  };
  explicit PhysicsProxy(Kind k) : kind(k) {}

  const Kind kind;
  bool isStatic = false;  // no Rigidbody moves it
  bool collides = true;   // false for a body without a solid collider
  int layer = 0;
  const Rigidbody* rigidbody = nullptr;  // colliders of one body never pair
};

}  // namespace sb
