#pragma once
// The Bullet world of one PhysicsWorld: collision set-up, the pair filter with the layer matrix,
// one step, and bounding-box queries. Everything Bullet-specific that is not a collider or a body.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

template <typename T>
class btAlignedObjectArray;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btDbvtBroadphase;
struct btDbvtNode;
struct btOverlapFilterCallback;

namespace sb {

struct PhysicsProxy;

class BulletScene {
 public:
  BulletScene();
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  // Bodies (kinematic and dynamic) join the dynamics world. Static objects get only a broadphase
  // entry: they pair and their contacts reach the solver all the same, but the world's per-object
  // passes of every step (bounds, islands, kinematic state) never walk the standing course.
  void Add(btCollisionObject& object);
  void Remove(btCollisionObject& object);
  // Static objects are asleep: their bounds follow a move only when told.
  void UpdateBounds(btCollisionObject& object);
  void Step(float dt);

  // The pair rule shared by the broadphase filter and the kinematic sweeps.
  bool MayPair(const PhysicsProxy& a, const PhysicsProxy& b) const;
  void SetIgnore(int layerA, int layerB, bool ignore);
  bool Ignores(int layerA, int layerB) const { return (ignoreMasks_[layerA] >> layerB) & 1u; }

  // Pairs whose bounds overlap and that the pair rule let through: what the narrow phase looks at.
  std::size_t overlappingPairCount() const;
  // Objects whose bounds overlap the box (appended to `out`).
  void Query(Vec3 min, Vec3 max, std::vector<const btCollisionObject*>& out) const;
  btCollisionDispatcher& dispatcher() const { return *dispatcher_; }

 private:
  struct Filter;

  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btAlignedObjectArray<const btDbvtNode*>> queryStack_;  // kept: queries allocate nothing
  uint32_t ignoreMasks_[32] = {};
};

}  // namespace sb
