#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/FiniteGuard.h"
#include "platform/physics/PhysicsWorld.h"

namespace sb {

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  if (!IsFinite(force)) return RefuseNonFinite(gameObject(), "force");
  if (mode == ForceMode::Force)
    force_ += force;
  else
    velocity += force / std::max(mass, kMinMass);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (isKinematic) return;
  if (!IsFinite(torque)) return RefuseNonFinite(gameObject(), "torque");
  if (mode == ForceMode::Force)
    torque_ += torque;
  else if (inverseInertia_ != Vec3(0.f))
    angularVelocity += WorldInverseInertia(torque);
  else
    torqueImpulse_ += torque;  // inertia unknown until the body is built: applied before the next step
}

// Inverse inertia is held per body axis, so the torque is turned into the body's frame, scaled
// there and turned back.
Vec3 Rigidbody::WorldInverseInertia(Vec3 torque) const {
  Quat r = transform().rotation();
  return r * (inverseInertia_ * (glm::inverse(r) * torque));
}

Vec3 Rigidbody::inertiaTensor() const {
  // An inverse of 0.5 reads as 2; a zero inverse gives 0, not infinity.
  auto inv = [](float x) { return x != 0 ? 1 / x : 0.f; };
  return {inv(inverseInertia_.x), inv(inverseInertia_.y), inv(inverseInertia_.z)};
}

void Rigidbody::OnEnable() { PhysicsWorld::In(world()).AddBody(*this); }

void Rigidbody::OnDisable() {
  if (!physicsId_) return;
  if (auto* physics = world().Get<PhysicsWorld>()) physics->RemoveBody(*this);
}

}  // namespace sb
