#include "platform/physics/ColliderProxy.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/FiniteGuard.h"
#include "platform/physics/ProxyList.h"

namespace sb {
namespace {

// Degenerate sizes (a zero scale) still make a valid shape, just a tiny one.
constexpr float kMinExtent = 1e-4f;
constexpr float kMaxMargin = 0.04f;

float Largest(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }
float Smallest(Vec3 v) { return std::min(v.x, std::min(v.y, v.z)); }

std::unique_ptr<btConvexInternalShape> MakeShape(ColliderShape::Kind kind) {
  if (kind == ColliderShape::Sphere) return std::make_unique<btSphereShape>(btScalar(0.5));
  return std::make_unique<btBoxShape>(btVector3(0.5, 0.5, 0.5));
}

// A sphere cannot be stretched, so the largest axis of the scale counts: radius 0.5 under scale
// (1, 2, 3) gives 1.5. A box of size 1 under scale 2 gets a half extent of 1.
Vec3 ScaledExtents(const ColliderShape& s, Vec3 scale) {
  if (s.kind == ColliderShape::Sphere) return {std::max(s.radius * Largest(scale), kMinExtent), 0.f, 0.f};
  return glm::max(scale * s.size * 0.5f, Vec3(kMinExtent));
}

void Resize(btConvexInternalShape& shape, ColliderShape::Kind kind, Vec3 extents) {
  if (kind == ColliderShape::Sphere) {
    static_cast<btSphereShape&>(shape).setUnscaledRadius(extents.x);
    return;
  }
  // Bullet keeps the margin inside a box; a thin box gets a thin margin so its faces stay flat.
  btScalar margin = std::min(kMaxMargin, 0.25f * Smallest(extents));
  // The margin is set first because a box corrects its dimensions when its margin changes. Half
  // extents (0.5, 0.5, 0.1) give a margin of 0.025 and an inner box of (0.475, 0.475, 0.075).
  shape.setMargin(margin);
  shape.setImplicitShapeDimensions(ToBullet(extents) - btVector3(margin, margin, margin));
}

}  // namespace

ColliderProxy::ColliderProxy(Collider& c, uint64_t s, ColliderTable& table, ProxyList& changed)
    : PhysicsProxy(OneCollider), collider(c), serial(s), slot_(table, *this), changed_(changed) {}

ColliderProxy::~ColliderProxy() { Unwatch(); }

void ColliderProxy::Watch() {
  if (watched_) return;
  watched_ = &collider.transform();
  watched_->AddWatcher(*this);
}

void ColliderProxy::Unwatch() {
  if (!watched_) return;
  watched_->RemoveWatcher(*this);
  watched_ = nullptr;
}

void ColliderProxy::OnTransformChanged(Transform&) { MarkChanged(); }

void ColliderProxy::MarkChanged() { changed_.Add(*this); }

bool ColliderProxy::RefreshShape() {
  ColliderShape s = collider.shape();
  Vec3 lossy = collider.transform().lossyScale();
  Vec3 extents = ScaledExtents(s, glm::abs(lossy));
  Vec3 center = collider.center * lossy;
  if (!IsFinite(extents) || !IsFinite(center)) {
    RefuseNonFinite(collider.gameObject(), "collider size or centre");
    if (shape_) return false;
    extents = Vec3(kMinExtent);
    center = Vec3(0.f);
  }
  SB_ASSERT(!shape_ || s.kind == shapeKind_, "physics: a collider changed its kind of shape");
  if (!shape_) {
    shape_ = MakeShape(s.kind);
    shapeKind_ = s.kind;
  } else if (s.kind != shapeKind_) {
    return false;  // keeps the shape it had
  } else if (extents == extents_ && center == scaledCenter_) {
    return false;
  }
  extents_ = extents;
  scaledCenter_ = center;
  Resize(*shape_, shapeKind_, extents_);
  return true;
}

bool ColliderProxy::NeedsSync() const {
  ColliderShape s = collider.shape();
  return collider.transform().version() != syncedVersion || collider.center != syncedCenter ||
         s.kind != syncedShape.kind || s.size != syncedShape.size || s.radius != syncedShape.radius;
}

bool ColliderProxy::RefreshPartShape() {
  if (!NeedsSync()) return false;
  bool changed = RefreshShape();
  const Transform& t = collider.transform();
  (void)t.localToWorld();  // settles it, so that its next change raises the version again
  syncedVersion = t.version();
  syncedCenter = collider.center;
  syncedShape = collider.shape();
  return changed;
}

bool ColliderProxy::ReadPose() {
  const Transform& t = collider.transform();
  syncedCenter = collider.center;
  syncedShape = collider.shape();
  Pose now{t.TransformPoint(collider.center), t.rotation()};
  syncedVersion = t.version();  // read after the pose: reading it settles the transform
  if (!IsFinite(now.position) || !IsFinite(now.rotation)) {
    RefuseNonFinite(collider.gameObject(), "position or rotation");
    // A refused pose counts as standing still, so KinematicVelocity gives zero rather than
    // repeating the last motion.
    previousPose = pose;
    return false;
  }
  previousPose = pose;
  pose = now;
  return !(now == previousPose);
}

void ColliderProxy::MakeObject(Role r) {
  DropObject();
  int flags = boundTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (r == Role::Kinematic) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape_.get());
    auto made = std::make_unique<btRigidBody>(info);
    // Zero mass marks the body static; setting the flags anew replaces that with kinematic.
    made->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    made->setActivationState(DISABLE_DEACTIVATION);
    object_ = std::move(made);
  } else {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    // Static objects never wake: their bounds are refreshed only when their transform moves them.
    object_->setActivationState(ISLAND_SLEEPING);
  }
  // The contact code casts this pointer straight back to PhysicsProxy, so it must be stored as
  // that base.
  object_->setUserPointer(static_cast<PhysicsProxy*>(this));
  ApplyPose(true);
}

// Frees the object without taking it out of the Bullet world; the caller has to do that first.
void ColliderProxy::DropObject() { object_.reset(); }

void ColliderProxy::ApplyPose(bool teleport) {
  btTransform t = ToBullet(pose);
  object_->setWorldTransform(t);
  // Bullet derives a kinematic body's velocity from its last pose; a placement has none.
  if (teleport) object_->setInterpolationWorldTransform(t);
}

}  // namespace sb
