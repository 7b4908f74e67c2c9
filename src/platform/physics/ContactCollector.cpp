#include "platform/physics/ContactCollector.h"

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/ContactTracker.h"

namespace sb {
namespace {

const PhysicsProxy& OwnerOf(const btCollisionObject* o) {
  return *static_cast<const PhysicsProxy*>(o->getUserPointer());
}

// The collider behind one side of a manifold point; `child` names the part of a dynamic body.
ColliderProxy* ColliderOf(const PhysicsProxy& p, int child) {
  if (p.kind == PhysicsProxy::OneCollider) return const_cast<ColliderProxy*>(static_cast<const ColliderProxy*>(&p));
  const auto& parts = static_cast<const BodyProxy&>(p).parts;
  if (parts.empty()) return nullptr;
  return parts[child >= 0 && child < int(parts.size()) ? child : 0];
}

// Whether every point of a manifold with this side has the same collider there.
bool OneColliderSide(const PhysicsProxy& p) {
  return p.kind == PhysicsProxy::OneCollider || static_cast<const BodyProxy&>(p).parts.size() <= 1;
}

ContactSide SideOf(ColliderProxy& c, float dt) {
  ContactSide side;
  side.collider = c.id();
  side.serial = c.serial;
  side.trigger = c.boundTrigger;
  if (c.body) side.body = &c.body->owner;
  if (c.role == ColliderProxy::Role::Kinematic)
    side.velocity = c.KinematicVelocity(dt);
  else if (c.role == ColliderProxy::Role::Part)
    side.velocity = c.body->velocityBefore;
  return side;
}

// Conservative advancement of a's shape from `from` to `to` against b standing still.
bool Crosses(const btConvexShape& a, const btTransform& from, const btTransform& to, const btConvexShape& b,
             const btTransform& at) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btContinuousConvexCollision cast(&a, &b, &simplex, &depth);
  btConvexCast::CastResult result;
  return cast.calcTimeOfImpact(from, to, at, at, result);
}

}  // namespace

void ContactCollector::ReadManifolds(const BulletScene& scene, ContactTracker& tracker, float dt) {
  btCollisionDispatcher& dispatcher = scene.dispatcher();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const PhysicsProxy& a = OwnerOf(m->getBody0());
    const PhysicsProxy& b = OwnerOf(m->getBody1());
    // The points of one collider pair usually follow each other: look the pair up once for them.
    ColliderProxy *lastA = nullptr, *lastB = nullptr;
    ContactDetail* detail = nullptr;
    bool swapped = false;
    bool onePair = OneColliderSide(a) && OneColliderSide(b);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() >= 0) continue;
      ColliderProxy* ca = ColliderOf(a, pt.m_index0);
      ColliderProxy* cb = ColliderOf(b, pt.m_index1);
      if (!ca || !cb) continue;
      if (ca != lastA || cb != lastB) {
        detail = tracker.Touch(SideOf(*ca, dt), SideOf(*cb, dt), swapped);
        lastA = ca;
        lastB = cb;
      }
      if (!detail) {
        if (onePair) break;  // known to touch already, and only a new collision reads points
        continue;
      }
      Vec3 normal = FromBullet(pt.m_normalWorldOnB);  // from body 1 towards body 0
      Vec3 point = FromBullet((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * btScalar(0.5));
      detail->AddContact({point, swapped ? -normal : normal, pt.getDistance()});
    }
    // Bullet keeps old points and only re-measures them along their first normal, so a point from
    // the side a collider entered by stays "inside" while it leaves by the other side. Nothing
    // pushes a trigger pair apart: start each of its steps from fresh points.
    if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) m->clearManifold();
  }
}

void ContactCollector::Sweep(const BulletScene& scene, ContactTracker& tracker, ColliderProxy& mover, float dt,
                             float maxDistance) {
  if (mover.role != ColliderProxy::Role::Kinematic || mover.pose == mover.previousPose) return;
  // A longer jump is a placement (a reset, a pool taking it back), not a motion to sweep.
  if (glm::length(mover.pose.position - mover.previousPose.position) > maxDistance) return;
  btVector3 min0, max0, min1, max1;
  mover.shape().getAabb(ToBullet(mover.previousPose), min0, max0);
  mover.shape().getAabb(ToBullet(mover.pose), min1, max1);
  min0.setMin(min1);
  max0.setMax(max1);
  candidates_.clear();
  scene.Query(FromBullet(min0), FromBullet(max0), candidates_);
  for (const btCollisionObject* o : candidates_) {
    const PhysicsProxy& other = OwnerOf(o);
    if (o != mover.object() && scene.MayPair(mover, other)) SweepAgainst(other, tracker, mover, dt);
  }
}

void ContactCollector::SweepAgainst(const PhysicsProxy& other, ContactTracker& tracker, ColliderProxy& mover,
                                    float dt) {
  btTransform from = ToBullet(mover.previousPose), to = ToBullet(mover.pose);
  auto check = [&](ColliderProxy& c, const btTransform& at) {
    bool trigger = mover.boundTrigger || c.boundTrigger;
    uint64_t lo = std::min(mover.serial, c.serial), hi = std::max(mover.serial, c.serial);
    if (!trigger || tracker.Knows(lo, hi, true)) return;
    bool swapped = false;
    if (Crosses(mover.shape(), from, to, c.shape(), at)) tracker.Touch(SideOf(mover, dt), SideOf(c, dt), swapped);
  };
  if (other.kind == PhysicsProxy::OneCollider) {
    auto& c = const_cast<ColliderProxy&>(static_cast<const ColliderProxy&>(other));
    check(c, c.object()->getWorldTransform());
    return;
  }
  const auto& body = static_cast<const BodyProxy&>(other);
  for (std::size_t i = 0; i < body.parts.size(); ++i) check(*body.parts[i], body.PartTransform(i));
}

}  // namespace sb
