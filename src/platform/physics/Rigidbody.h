#pragma once
// A body that moves the colliders on its object and below it. Dynamic bodies are simulated and
// write their pose back to the transform after each step; kinematic ones follow their transform and
// push dynamic bodies out of their way. The fields are read before every step and velocities are
// written back after it, so game code reads and sets them directly.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"  // field codecs
#include "platform/physics/PhysicsId.h"

namespace sb {

enum class ForceMode {
  Force,    // spread over the next step: velocity changes by F·dt/m (torque: I⁻¹·τ·dt)
  Impulse,  // at once: velocity changes by F/m (torque: I⁻¹·τ)
};

class Rigidbody : public Component {
  SB_COMPONENT(Rigidbody)
 public:
  static constexpr float kMinMass = 1e-4f;  // a smaller mass is simulated as this one

  float mass = 1.f;
  float drag = 0.f;           // velocity is divided by 1 + drag·dt every step
  float angularDrag = 0.05f;  // the same for angular velocity
  bool useGravity = true;
  bool isKinematic = false;
  Vec3 velocity{0.f};         // world units per second
  Vec3 angularVelocity{0.f};  // radians per second about the world axes

  Rigidbody() = default;
  // A copy (Instantiate) keeps the fields but none of the forces waiting for the next step.
  Rigidbody(const Rigidbody& o)
      : Component(o),
        mass(o.mass),
        drag(o.drag),
        angularDrag(o.angularDrag),
        useGravity(o.useGravity),
        isKinematic(o.isKinematic),
        velocity(o.velocity),
        angularVelocity(o.angularVelocity) {}

  static void Reflect(ClassBuilder<Rigidbody>& c) {
    c.Field("mass", &Rigidbody::mass).Field("drag", &Rigidbody::drag).Field("angularDrag", &Rigidbody::angularDrag);
    c.Field("useGravity", &Rigidbody::useGravity).Field("isKinematic", &Rigidbody::isKinematic);
    c.Field("velocity", &Rigidbody::velocity).Field("angularVelocity", &Rigidbody::angularVelocity);
  }

  // Kinematic bodies ignore forces and torques.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  // Principal moments of inertia along the object's axes, known once the body has been simulated
  // (zero before).
  Vec3 inertiaTensor() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class BodyProxy;
  Vec3 WorldInverseInertia(Vec3 torque) const;

  Vec3 force_{0.f};  // summed until the next step
  Vec3 torque_{0.f};
  Vec3 torqueImpulse_{0.f};   // waits for the body's inertia when it is not known yet
  Vec3 inverseInertia_{0.f};  // local principal axes; zero until known
  BodyId physicsId_;          // while the physics world knows this body
};

}  // namespace sb
