#pragma once
// The physics side of one Rigidbody. A dynamic body is one Bullet rigid body whose shape holds the
// solid colliders of its own object (its parts); every other collider it moves (triggers, colliders
// on child objects, all colliders of a kinematic body) follows its transform as a kinematic object.
#include <memory>
#include <vector>

#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/ProxyTable.h"
#include "platform/physics/Rigidbody.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btSphereShape;
class btTransform;

namespace sb {

class ColliderProxy;

class BodyProxy : public PhysicsProxy {
 public:
  // Takes a slot of `table` for its life.
  BodyProxy(Rigidbody& rigidbody, BodyTable& table);
  ~BodyProxy();
  BodyProxy(const BodyProxy&) = delete;
  BodyProxy& operator=(const BodyProxy&) = delete;

  Rigidbody& owner;
  BodyId id() const { return slot_.id(); }
  std::size_t index = 0;  // place in the physics world's list
  bool dynamic = false;   // as its colliders were bound; a change of isKinematic rebinds them
  bool dirty = true;      // parts changed: rebuild shape and mass before the next step
  bool inWorld = false;
  std::vector<ColliderProxy*> parts;
  std::vector<ColliderProxy*> followers;
  Vec3 velocityBefore{0.f};  // at the start of the last step, for relative velocities

  btRigidBody* body() const { return body_.get(); }
  // Where parts[i]'s shape is in the world.
  btTransform PartTransform(std::size_t i) const;
  // Shape from the parts, mass and inertia, pose and velocity from the component (body out of Bullet).
  void Build();
  // True when a part's shape or offset changed since the body was built.
  bool PartsChanged();
  // Before the step: teleport if the transform was moved, drag, forces, gravity.
  void PushState(float dt, Vec3 gravity);
  // After the step: pose to the transform, velocities to the component.
  void WriteBack();

 private:
  btCollisionShape* BuildShape();
  void SetMass();
  Pose TransformPose() const;
  void PlaceTransform(const Pose& pose);
  Pose BodyPose(const Pose& object) const;

  ProxySlot<BodyProxy, BodyId> slot_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btSphereShape> placeholder_;  // the shape of a body without solid colliders
  std::unique_ptr<btRigidBody> body_;
  // One part is the body's shape itself, the body's origin at its centre (so the centre of mass
  // is there too); several are children of a compound shape around the object's origin.
  Vec3 offset_{0.f};
  Pose written_;  // the transform's pose after the last write-back
  float builtMass_ = 0;
};

}  // namespace sb
