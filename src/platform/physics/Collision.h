#pragma once
// What OnCollisionEnter receives: the other side of a new contact and where the two touch.
#include <array>
#include <span>

#include "platform/core/Math.h"

namespace sb {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0.f};
  Vec3 normal{0.f};      // points from the other collider towards the receiver
  float separation = 0;  // negative: how deep the two overlap
};

// Valid only during the call that receives it.
struct Collision {
  static constexpr int kMaxContacts = 4;

  Collider* collider = nullptr;      // the other collider, never null
  GameObject* gameObject = nullptr;  // its object, never null
  Rigidbody* rigidbody = nullptr;    // its body; null when it is static
  Vec3 relativeVelocity{0.f};        // the other's velocity minus the receiver's, before the step
  int contactCount = 0;
  std::array<ContactPoint, kMaxContacts> contacts{};

  std::span<const ContactPoint> contactPoints() const { return {contacts.data(), std::size_t(contactCount)}; }
};

}  // namespace sb
