#pragma once
// The physics side of one Collider: its Bullet shape, and for static and kinematic colliders its
// own Bullet object. A dynamic body's solid colliders lend their shapes to the body instead.
#include <cstdint>
#include <memory>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/ProxyTable.h"

class btCollisionObject;
class btConvexInternalShape;

namespace sb {

class BodyProxy;
class ProxyList;

// A static collider watches its transform: the physics world looks at it again only when told
// that it moved (or changed layer, or was destroyed), never by polling the whole course.
class ColliderProxy final : public PhysicsProxy, public TransformWatcher {
 public:
  enum class Role {
    Unbound,    // known, but waiting for the next step to find its body and enter Bullet
    Static,     // no body: an object of its own, moved only by its transform
    Kinematic,  // follows its transform under a body: an object of its own
    Part,       // a solid collider on a dynamic body's object: a child of the body's shape
  };

  static constexpr std::size_t kNoSlot = ~std::size_t(0);

  // Takes a slot of `table` for its life; `changed` is where it goes when its watched transform
  // changes.
  ColliderProxy(Collider& collider, uint64_t serial, ColliderTable& table, ProxyList& changed);
  ~ColliderProxy();
  ColliderProxy(const ColliderProxy&) = delete;
  ColliderProxy& operator=(const ColliderProxy&) = delete;

  Collider& collider;
  const uint64_t serial;  // registration order: orders pairs and events
  ColliderId id() const { return slot_.id(); }
  std::size_t index = 0;  // place in the physics world's list
  // Places in the physics world's lists of colliders waiting to bind, told of a change, and
  // followed every step (kinematic and part colliders).
  std::size_t pendingSlot = kNoSlot, changedSlot = kNoSlot, movingSlot = kNoSlot;
  Role role = Role::Unbound;
  BodyProxy* body = nullptr;               // Kinematic: the body it follows; Part: the body it is in
  const Transform* boundParent = nullptr;  // a new parent may mean a new body
  bool boundTrigger = false;

  Pose pose;                   // the shape's world pose at the last sync
  Pose previousPose;           // and at the one before (kinematic sweeps, velocities)
  uint32_t syncedVersion = 0;  // the transform's version at the last sync
  Vec3 syncedCenter{0.f};
  ColliderShape syncedShape;

  // Brings the Bullet shape up to the collider's fields and the transform's scale; true on change.
  bool RefreshShape();
  // False while neither the transform nor the collider's fields changed since the last sync.
  bool NeedsSync() const;
  // A part's RefreshShape, skipped while NeedsSync() says nothing changed (its body's write-back
  // keeps the version it leaves as synced: see SyncedAfterWrite).
  bool RefreshPartShape();
  // The transform went from `before` to `after` by the body's own write-back, not by a change.
  void SyncedAfterWrite(uint32_t before, uint32_t after) {
    if (syncedVersion == before) syncedVersion = after;
  }
  btConvexInternalShape& shape() const { return *shape_; }
  // The collider's centre scaled into its object's unscaled frame (a Part's offset in its body).
  Vec3 scaledCenter() const { return scaledCenter_; }
  // Reads the pose from the transform; true when it moved.
  bool ReadPose();
  // World velocity of the collider's own motion during the last step (kinematic only).
  Vec3 KinematicVelocity(float dt) const { return (pose.position - previousPose.position) / dt; }

  // An own Bullet object for the Static and Kinematic roles.
  btCollisionObject* object() const { return object_.get(); }
  void MakeObject(Role role);
  void DropObject();
  // To the own object; a teleport also resets the pose Bullet measures kinematic motion from.
  void ApplyPose(bool teleport);

  // Static colliders: follow the transform's changes from now on / no longer.
  void Watch();
  void Unwatch();
  void OnTransformChanged(Transform& transform) override;
  // Queues it for the next step as if its transform had changed (a field changed).
  void MarkChanged();

 private:
  ProxySlot<ColliderProxy, ColliderId> slot_;
  std::unique_ptr<btConvexInternalShape> shape_;
  ColliderShape::Kind shapeKind_ = ColliderShape::Box;
  Vec3 extents_{0.f};  // half extents (box) or radius in x (sphere), scaled
  Vec3 scaledCenter_{0.f};
  std::unique_ptr<btCollisionObject> object_;
  ProxyList& changed_;
  Transform* watched_ = nullptr;
};

}  // namespace sb
