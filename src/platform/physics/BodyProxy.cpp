#include "platform/physics/BodyProxy.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/FiniteGuard.h"

namespace sb {
namespace {

constexpr btScalar kPlaceholderRadius = 0.05f;

// A zero stays zero instead of becoming infinite, which Bullet reads as an axis that can't be
// turned: (2, 4, 0) gives (0.5, 0.25, 0).
btVector3 Inverse(const btVector3& v) {
  return {v.x() != 0 ? 1 / v.x() : 0, v.y() != 0 ? 1 / v.y() : 0, v.z() != 0 ? 1 / v.z() : 0};
}

}  // namespace

BodyProxy::BodyProxy(Rigidbody& rb, BodyTable& table) : PhysicsProxy(DynamicBody), owner(rb), slot_(table, *this) {
  rigidbody = &rb;
}

BodyProxy::~BodyProxy() = default;

Pose BodyProxy::TransformPose() const {
  const Transform& t = owner.transform();
  return {t.position(), t.rotation()};
}

// The offset turns with the object: with offset (0, 1, 0), an unrotated object at (5, 0, 0) has
// its body at (5, 1, 0). WriteBack does the reverse.
Pose BodyProxy::BodyPose(const Pose& object) const {
  return {object.position + object.rotation * offset_, object.rotation};
}

btTransform BodyProxy::PartTransform(std::size_t i) const {
  const btTransform& t = body_->getWorldTransform();
  if (parts.size() == 1) return t;
  return t * compound_->getChildTransform(int(i));
}

bool BodyProxy::PartsChanged() {
  bool changed = false;
  // No early exit: each part has to refresh, even after one has reported a change.
  for (ColliderProxy* p : parts) changed |= p->RefreshPartShape();
  return changed;
}

btCollisionShape* BodyProxy::BuildShape() {
  for (ColliderProxy* p : parts) p->RefreshShape();
  offset_ = parts.size() == 1 ? parts[0]->scaledCenter() : Vec3(0.f);
  if (parts.size() == 1) return &parts[0]->shape();  // Bullet's compound pairs cost much more
  if (parts.empty()) {
    if (!placeholder_) placeholder_ = std::make_unique<btSphereShape>(kPlaceholderRadius);
    return placeholder_.get();
  }
  if (!compound_) compound_ = std::make_unique<btCompoundShape>(false);  // few children: no tree
  while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  // Children go in by the order of parts, because PartTransform uses one index for both.
  for (ColliderProxy* p : parts)
    compound_->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(p->scaledCenter())), &p->shape());
  return compound_.get();
}

void BodyProxy::Build() {
  btCollisionShape* shape = BuildShape();
  collides = !parts.empty();
  if (!body_) {
    // Mass 1 only makes the body dynamic from the start; SetMass puts in the real mass and inertia
    // below.
    body_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape));
    body_->setUserPointer(static_cast<PhysicsProxy*>(this));
  }
  body_->setCollisionShape(shape);
  body_->setCollisionFlags(collides ? 0 : btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Gravity is set per body each step; no gyroscopic term, so torque changes spin by exactly I⁻¹·τ·dt.
  body_->setFlags(BT_DISABLE_WORLD_GRAVITY);
  body_->forceActivationState(DISABLE_DEACTIVATION);
  body_->setDamping(0, 0);  // drag is ours: Bullet clamps damping to 0..1
  layer = owner.gameObject().layer();
  SetMass();
  written_ = TransformPose();
  if (!IsFinite(written_.position) || !IsFinite(written_.rotation)) {
    RefuseNonFinite(owner.gameObject(), "position or rotation");
    written_ = Pose{};  // nowhere else to leave it: the body starts at the origin
    PlaceTransform(written_);
  }
  if (!IsFinite(owner.velocity) || !IsFinite(owner.angularVelocity)) {
    RefuseNonFinite(owner.gameObject(), "velocity");
    owner.velocity = owner.angularVelocity = Vec3(0.f);
  }
  body_->setCenterOfMassTransform(ToBullet(BodyPose(written_)));
  body_->setLinearVelocity(ToBullet(owner.velocity));
  body_->setAngularVelocity(ToBullet(owner.angularVelocity));
  dirty = false;
}

void BodyProxy::SetMass() {
  btScalar mass = owner.mass;
  // Written as a negation so that NaN, which fails every comparison, is replaced too.
  if (!(mass >= Rigidbody::kMinMass) || !IsFinite(mass)) {
    log::Warn("physics: Rigidbody on {} has mass {}; using {}", owner.gameObject().Path(), owner.mass,
              Rigidbody::kMinMass);
    mass = Rigidbody::kMinMass;
  }
  btVector3 inertia(0, 0, 0);
  // One collider: its exact inertia about its centre. Several: Bullet's estimate from their joint
  // bounding box.
  if (parts.size() == 1)
    parts[0]->shape().calculateLocalInertia(mass, inertia);
  else if (!parts.empty())
    compound_->calculateLocalInertia(mass, inertia);
  else
    placeholder_->calculateLocalInertia(mass, inertia);
  body_->setMassProps(mass, inertia);
  body_->updateInertiaTensor();
  // Keeps the component's own value, not the replacement, so a mass that is too small is warned
  // about once and not in every PushState.
  builtMass_ = owner.mass;
  owner.inverseInertia_ = FromBullet(Inverse(inertia));
}

void BodyProxy::PushState(float dt, Vec3 gravity) {
  Rigidbody& rb = owner;
  Pose now = TransformPose();
  if (!(now == written_)) {  // game code moved the object: place the body there
    if (IsFinite(now.position) && IsFinite(now.rotation)) {
      body_->setCenterOfMassTransform(ToBullet(BodyPose(now)));
      written_ = now;
    } else {
      RefuseNonFinite(rb.gameObject(), "position or rotation");
      PlaceTransform(written_);
    }
  }
  if (rb.mass != builtMass_) SetMass();
  // Dividing can slow the body but never reverse it, however large the drag: 10 with drag 2 and dt
  // 0.02 becomes 10 / 1.04, about 9.62. Negative drag counts as none.
  Vec3 v = rb.velocity / (1.f + std::max(rb.drag, 0.f) * dt);
  Vec3 w = rb.angularVelocity / (1.f + std::max(rb.angularDrag, 0.f) * dt);
  // Comes after the teleport above, which also updates the world inertia, so the impulse acts on
  // the new rotation. It is added after drag and so isn't damped in this step.
  if (rb.torqueImpulse_ != Vec3(0.f)) {
    w += Multiply(body_->getInvInertiaTensorWorld(), rb.torqueImpulse_);
    rb.torqueImpulse_ = Vec3(0.f);
  }
  if (!IsFinite(v) || !IsFinite(w)) {  // a bad velocity or drag: keep the motion Bullet has
    RefuseNonFinite(rb.gameObject(), "velocity");
    v = FromBullet(body_->getLinearVelocity());
    w = FromBullet(body_->getAngularVelocity());
  }
  if (!IsFinite(rb.force_) || !IsFinite(rb.torque_)) {  // each was finite, their sum is not
    RefuseNonFinite(rb.gameObject(), "force or torque");
    rb.force_ = rb.torque_ = Vec3(0.f);
  }
  body_->setLinearVelocity(ToBullet(v));
  body_->setAngularVelocity(ToBullet(w));
  // Taken after drag but before this step's forces and gravity act.
  velocityBefore = v;
  body_->applyCentralForce(ToBullet(rb.force_));
  body_->applyTorque(ToBullet(rb.torque_));
  rb.force_ = rb.torque_ = Vec3(0.f);
  body_->setGravity(ToBullet(rb.useGravity ? gravity : Vec3(0.f)));
}

void BodyProxy::PlaceTransform(const Pose& pose) {
  Transform& tr = owner.transform();
  tr.SetPosition(pose.position);
  tr.SetRotation(pose.rotation);
}

void BodyProxy::WriteBack() {
  Pose body = FromBullet(body_->getWorldTransform());
  uint32_t before = owner.transform().version();
  PlaceTransform({body.position - body.rotation * offset_, body.rotation});
  // Read back rather than kept from the values just set: the transform may round them, and the
  // exact comparison in PushState would then take that for a move.
  written_ = TransformPose();
  // Moving it does not change the parts' shapes: they need no refresh for this.
  uint32_t after = owner.transform().version();
  for (ColliderProxy* p : parts) p->SyncedAfterWrite(before, after);
  owner.velocity = FromBullet(body_->getLinearVelocity());
  owner.angularVelocity = FromBullet(body_->getAngularVelocity());
}

}  // namespace sb
