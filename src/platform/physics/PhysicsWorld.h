#pragma once
// The physics of one world (Bullet inside). It joins the frame as a WorldSystem: each fixed step
// reads colliders and bodies from their transforms, simulates once, writes dynamic bodies back, and
// then delivers trigger enter/stay/exit and collision enter events to the components of both
// objects of each pair.
//
// Pairs: static colliders (no Rigidbody on or above them) never pair with each other; every other
// pair is looked at unless the collision matrix of their objects' layers says no. Colliders moved
// by the same Rigidbody never pair. Enabling and disabling inside an event handler takes effect once
// the step's events have all been delivered.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WorldSystem.h"
#include "platform/physics/ProxyList.h"
#include "platform/physics/ProxyTable.h"
#include "platform/physics/StepTimes.h"

namespace sb {

class BodyProxy;
class BulletScene;
class Collider;
class ColliderProxy;
class ContactCollector;
class ContactTracker;
class GameObject;
class Rigidbody;
class World;

struct PhysicsSettings {
  Vec3 gravity{0.f, -9.81f, 0.f};
  // A kinematic collider that moves further than this in one step is taken as placed there, not
  // swept through what lies between (see FixedStep).
  float maxSweepDistance = 2.f;
};

class PhysicsWorld : public WorldSystem {
 public:
  static constexpr int kLayerCount = 32;

  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics; provided on first use, so scenes and tests need no set-up step.
  static PhysicsWorld& In(World& world);

  Vec3 gravity() const;
  void SetGravity(Vec3 gravity);
  float maxSweepDistance() const;
  void SetMaxSweepDistance(float distance);

  // The collision matrix: layers 0..31, symmetric, every pair collides unless told otherwise.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Colliders taking part, and pairs in contact after the last step (for checks and benchmarks).
  std::size_t colliderCount() const;
  std::size_t bodyCount() const;
  std::size_t contactPairCount() const;
  // Pairs of bounds that overlap and may pair (the narrow phase measures each every step).
  std::size_t broadphasePairCount() const;
  // The CPU time the fixed steps took, for the run's figures; and the same without delivering the
  // contact events, where the game's own handlers run (a new course row, a cut): the engine's part.
  const StepTimes& stepTimes() const { return stepTimes_; }
  const StepTimes& engineTimes() const { return engineTimes_; }

  // Sync -> one Bullet step -> write-back -> contact events. Kinematic colliders are also swept
  // from their last pose to this one, so a thin trigger they jump over in one step still sees
  // them enter (and leave on the next step).
  void FixedStep(World& world, float dt) override;

  // Called by Collider and Rigidbody from OnEnable and OnDisable (and Collider::Refresh).
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RefreshCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);

 private:
  void PrepareBodies();
  void Bind(ColliderProxy& p);
  void Unbind(ColliderProxy& p);
  void UnbindAll(BodyProxy& b);
  void UnbindSubtree(GameObject& root);
  BodyProxy* FindBody(const Collider& c) const;
  void TakeOut(BodyProxy& b);
  void RemoveColliderNow(ColliderProxy& p);
  void RemoveBodyNow(BodyProxy& b);
  void SyncBodies(float dt);
  void SyncColliders();
  void SyncChanged();
  void SyncMoving();
  void BindPending();
  bool NeedsRebind(const ColliderProxy& p) const;
  void FollowTransform(ColliderProxy& p);
  void WriteBackBodies();
  void CollectContacts(float dt);

  PhysicsSettings settings_;
  // Components and contact pairs name proxies by these ids; each proxy holds its slot while it lives.
  ColliderTable colliderIds_;
  BodyTable bodyIds_;
  std::unique_ptr<BulletScene> scene_;
  std::unique_ptr<ContactTracker> tracker_;
  std::unique_ptr<ContactCollector> collector_;
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  // A step looks only at these: colliders waiting to bind, static ones told of a change, and the
  // kinematic and part colliders that may move every step. Standing static colliders cost nothing.
  ProxyList pending_{&ColliderProxy::pendingSlot};
  ProxyList changed_{&ColliderProxy::changedSlot};
  ProxyList moving_{&ColliderProxy::movingSlot};
  std::vector<ColliderProxy*> binding_, bindOrder_;
  StepTimes stepTimes_, engineTimes_;
  std::vector<Collider*> subtree_;
  uint64_t nextSerial_ = 1;
};

}  // namespace sb
