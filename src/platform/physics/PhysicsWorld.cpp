#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <numeric>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/ContactCollector.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/FiniteGuard.h"
#include "platform/physics/Rigidbody.h"

namespace sb {
namespace {

bool IsLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

// A course is laid out in order, and Bullet's trees grown by inserting a sorted row one object
// at a time become chains (each insertion and query walks the whole row: quadratic). The same
// objects inserted in an order that strides through the row (by about 0.38 of its length, a step
// that shares no factor with it) give trees of logarithmic depth; the order is fixed, so a run
// still builds the same world every time.
void SpreadOut(const std::vector<ColliderProxy*>& sorted, std::vector<ColliderProxy*>& out) {
  std::size_t n = sorted.size();
  out.clear();
  if (n < 8) {
    out = sorted;
    return;
  }
  std::size_t step = std::max<std::size_t>(1, std::size_t(double(n) * 0.381966));
  while (std::gcd(step, n) != 1) ++step;
  for (std::size_t k = 0, at = 0; k < n; ++k, at = (at + step) % n) out.push_back(sorted[at]);
}

// Removes list[index] by moving the last entry into its place; the moved entry learns its index.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, std::size_t index) {
  std::unique_ptr<T> dead = std::move(list[index]);
  if (index + 1 != list.size()) {
    list[index] = std::move(list.back());
    list[index]->index = index;
  }
  list.pop_back();
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings),
      scene_(std::make_unique<BulletScene>()),
      tracker_(std::make_unique<ContactTracker>(colliderIds_)),
      collector_(std::make_unique<ContactCollector>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Normally every collider and body has left with its object; unlink whatever is still here.
  for (auto& p : colliders_) {
    Unbind(*p);
    p->collider.physicsId_ = {};
  }
  for (auto& b : bodies_) {
    TakeOut(*b);
    b->owner.physicsId_ = {};
  }
}

PhysicsWorld& PhysicsWorld::In(World& world) {
  if (auto* physics = world.Get<PhysicsWorld>()) return *physics;
  return world.Provide(std::make_unique<PhysicsWorld>());
}

Vec3 PhysicsWorld::gravity() const { return settings_.gravity; }
void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!IsFinite(gravity)) {
    log::Error("physics: refused a non-finite gravity; it stays as it was");
    return;
  }
  settings_.gravity = gravity;
}
float PhysicsWorld::maxSweepDistance() const { return settings_.maxSweepDistance; }
void PhysicsWorld::SetMaxSweepDistance(float distance) { settings_.maxSweepDistance = distance; }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  SB_ASSERT(IsLayer(layerA) && IsLayer(layerB), "PhysicsWorld::IgnoreLayerCollision: a layer out of 0..31");
  if (!IsLayer(layerA) || !IsLayer(layerB)) return;
  if (scene_->Ignores(layerA, layerB) == ignore) return;
  scene_->SetIgnore(layerA, layerB, ignore);
  // Bullet filters a pair when it first overlaps: rebind everything so the new matrix applies.
  for (auto& p : colliders_) Unbind(*p);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  SB_ASSERT(IsLayer(layerA) && IsLayer(layerB), "PhysicsWorld::GetIgnoreLayerCollision: a layer out of 0..31");
  if (!IsLayer(layerA) || !IsLayer(layerB)) return false;
  return scene_->Ignores(layerA, layerB);
}

std::size_t PhysicsWorld::colliderCount() const { return colliders_.size(); }
std::size_t PhysicsWorld::bodyCount() const { return bodies_.size(); }
std::size_t PhysicsWorld::contactPairCount() const { return tracker_->pairCount(); }
std::size_t PhysicsWorld::broadphasePairCount() const { return scene_->overlappingPairCount(); }

// ---------------------------------------------------------------------------------------------
// Registration. New colliders and bodies join Bullet at the start of the next step; leaving is
// immediate, except that the contact pairs of a collider leaving during event delivery are dropped
// once delivery is over.

void PhysicsWorld::AddCollider(Collider& collider) {
  if (colliderIds_.Get(collider.physicsId_)) return;
  auto p = std::make_unique<ColliderProxy>(collider, nextSerial_++, colliderIds_, changed_);
  p->index = colliders_.size();
  collider.physicsId_ = p->id();
  pending_.Add(*p);
  colliders_.push_back(std::move(p));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (ColliderProxy* p = colliderIds_.Get(collider.physicsId_)) RemoveColliderNow(*p);
  collider.physicsId_ = {};
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
  if (ColliderProxy* p = colliderIds_.Get(collider.physicsId_)) p->MarkChanged();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  if (bodyIds_.Get(body.physicsId_)) return;
  auto b = std::make_unique<BodyProxy>(body, bodyIds_);
  b->index = bodies_.size();
  b->dynamic = !body.isKinematic;
  body.physicsId_ = b->id();
  bodies_.push_back(std::move(b));
  // Colliders on and below it may now belong to this body.
  UnbindSubtree(body.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (BodyProxy* b = bodyIds_.Get(body.physicsId_)) RemoveBodyNow(*b);
  body.physicsId_ = {};
}

void PhysicsWorld::RemoveColliderNow(ColliderProxy& p) {
  Unbind(p);
  pending_.Remove(p);
  changed_.Remove(p);
  tracker_->Forget(p.serial);  // no exit event: the collider left
  p.collider.physicsId_ = {};
  SwapRemove(colliders_, p.index);
}

void PhysicsWorld::RemoveBodyNow(BodyProxy& b) {
  UnbindAll(b);
  TakeOut(b);
  b.owner.physicsId_ = {};
  SwapRemove(bodies_, b.index);
}

void PhysicsWorld::TakeOut(BodyProxy& b) {
  if (!b.inWorld) return;
  scene_->Remove(*b.body());
  b.inWorld = false;
}

// ---------------------------------------------------------------------------------------------
// Binding: which body moves a collider, and in which role.

BodyProxy* PhysicsWorld::FindBody(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    for (const auto& component : o->components())
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()))
        if (BodyProxy* b = bodyIds_.Get(body->physicsId_)) return b;
  return nullptr;
}

void PhysicsWorld::Bind(ColliderProxy& p) {
  Collider& c = p.collider;
  p.RefreshShape();
  p.ReadPose();
  p.previousPose = p.pose;
  p.layer = c.gameObject().layer();
  p.boundParent = c.transform().parent();
  p.boundTrigger = c.isTrigger;
  BodyProxy* b = FindBody(c);
  p.body = b;
  p.rigidbody = b ? &b->owner : nullptr;
  p.isStatic = b == nullptr;
  if (b && b->dynamic && &b->owner.gameObject() == &c.gameObject() && !c.isTrigger) {
    p.role = ColliderProxy::Role::Part;
    moving_.Add(p);
    b->parts.push_back(&p);
    b->dirty = true;
    TakeOut(*b);
    return;
  }
  p.role = b ? ColliderProxy::Role::Kinematic : ColliderProxy::Role::Static;
  if (b) {
    b->followers.push_back(&p);
    moving_.Add(p);
  } else {
    p.Watch();
  }
  p.MakeObject(p.role);
  scene_->Add(*p.object());
}

void PhysicsWorld::Unbind(ColliderProxy& p) {
  switch (p.role) {
    case ColliderProxy::Role::Unbound:
      return;
    case ColliderProxy::Role::Part:
      Erase(p.body->parts, &p);
      p.body->dirty = true;
      TakeOut(*p.body);  // its shape still holds this collider's shape
      break;
    case ColliderProxy::Role::Static:
    case ColliderProxy::Role::Kinematic:
      scene_->Remove(*p.object());
      p.DropObject();
      if (p.body) Erase(p.body->followers, &p);
      break;
  }
  p.role = ColliderProxy::Role::Unbound;
  p.body = nullptr;
  p.rigidbody = nullptr;
  p.Unwatch();
  moving_.Remove(p);
  changed_.Remove(p);
  pending_.Add(p);
}

void PhysicsWorld::UnbindAll(BodyProxy& b) {
  while (!b.parts.empty()) Unbind(*b.parts.back());
  while (!b.followers.empty()) Unbind(*b.followers.back());
}

void PhysicsWorld::UnbindSubtree(GameObject& root) {
  subtree_.clear();
  root.GetComponentsInChildren<Collider>(subtree_);
  for (Collider* c : subtree_)
    if (ColliderProxy* p = colliderIds_.Get(c->physicsId_)) Unbind(*p);
}

// ---------------------------------------------------------------------------------------------
// The step.

void PhysicsWorld::FixedStep(World& world, float dt) {
  double start = StepTimes::ThreadMicros();
  PrepareBodies();
  SyncColliders();
  SyncBodies(dt);
  scene_->Step(dt);
  WriteBackBodies();
  CollectContacts(dt);
  double delivering = StepTimes::ThreadMicros();
  tracker_->Deliver(world);
  double end = StepTimes::ThreadMicros();
  stepTimes_.Add(end - start);
  engineTimes_.Add(delivering - start);
}

void PhysicsWorld::PrepareBodies() {
  // Objects destroyed this frame are still in place until its end; physics drops them now.
  for (std::size_t i = 0; i < bodies_.size();) {
    BodyProxy& b = *bodies_[i];
    if (b.owner.gameObject().destroyed()) {
      RemoveBodyNow(b);
      continue;
    }
    if (b.dynamic == b.owner.isKinematic) {  // switched mode: its colliders change roles
      UnbindAll(b);
      TakeOut(b);
      b.dynamic = !b.owner.isKinematic;
      b.dirty = true;
    }
    ++i;
  }
}

void PhysicsWorld::SyncColliders() {
  SyncChanged();
  SyncMoving();
  BindPending();
}

bool PhysicsWorld::NeedsRebind(const ColliderProxy& p) const {
  const Collider& c = p.collider;
  return c.transform().parent() != p.boundParent || c.isTrigger != p.boundTrigger || c.gameObject().layer() != p.layer;
}

// Static colliders told that their transform changed (or their layer, or that they are going).
void PhysicsWorld::SyncChanged() {
  while (!changed_.empty()) {
    ColliderProxy& p = changed_.back();
    changed_.Remove(p);
    if (p.collider.gameObject().destroyed())
      RemoveColliderNow(p);
    else if (p.role != ColliderProxy::Role::Static)
      continue;  // waiting to bind, or followed every step anyway
    else if (NeedsRebind(p))
      Unbind(p);
    else
      FollowTransform(p);
  }
}

// Kinematic and part colliders: few, and they move, so each step looks at every one.
void PhysicsWorld::SyncMoving() {
  for (std::size_t i = 0; i < moving_.size();) {
    ColliderProxy& p = moving_[i];
    // Leaving moves another collider into place i.
    if (p.collider.gameObject().destroyed()) {
      RemoveColliderNow(p);
    } else if (NeedsRebind(p)) {
      Unbind(p);
    } else {
      FollowTransform(p);
      ++i;
    }
  }
}

// New colliders and those whose body or role changed, in the order they registered, so a run
// builds the same Bullet world every time.
void PhysicsWorld::BindPending() {
  if (pending_.empty()) return;
  binding_.clear();
  while (!pending_.empty()) {
    binding_.push_back(&pending_.back());
    pending_.Remove(pending_.back());
  }
  std::sort(binding_.begin(), binding_.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
  SpreadOut(binding_, bindOrder_);
  for (ColliderProxy* p : bindOrder_) {
    if (p->collider.gameObject().destroyed())
      RemoveColliderNow(*p);
    else
      Bind(*p);  // placed where it is: nothing to follow yet
  }
}

void PhysicsWorld::FollowTransform(ColliderProxy& p) {
  if (p.role == ColliderProxy::Role::Kinematic) {
    p.RefreshShape();
    p.ReadPose();
    float moved = glm::length(p.pose.position - p.previousPose.position);
    p.ApplyPose(moved > settings_.maxSweepDistance);
  } else if (p.role == ColliderProxy::Role::Static) {
    if (!p.NeedsSync()) return;
    bool resized = p.RefreshShape();
    bool moved = p.ReadPose();
    if (!resized && !moved) return;
    p.ApplyPose(true);
    scene_->UpdateBounds(*p.object());
  }
}

void PhysicsWorld::SyncBodies(float dt) {
  for (auto& b : bodies_) {
    if (!b->dynamic) continue;
    if (b->PartsChanged()) b->dirty = true;
    if (b->dirty) {
      TakeOut(*b);
      b->Build();
      scene_->Add(*b->body());
      b->inWorld = true;
    }
    b->PushState(dt, settings_.gravity);
  }
}

void PhysicsWorld::WriteBackBodies() {
  for (auto& b : bodies_)
    if (b->inWorld) b->WriteBack();
}

void PhysicsWorld::CollectContacts(float dt) {
  tracker_->BeginStep();
  collector_->ReadManifolds(*scene_, *tracker_, dt);
  tracker_->Finish();
  for (std::size_t i = 0; i < moving_.size(); ++i)
    if (moving_[i].role == ColliderProxy::Role::Kinematic)
      collector_->Sweep(*scene_, *tracker_, moving_[i], dt, settings_.maxSweepDistance);
  tracker_->Finish();
}

}  // namespace sb
