#pragma once
// Bullet's collision dispatcher with the narrow phase of a step shared out over a WorkerPool.
//
// Bullet's own multi-threaded dispatcher files the contact manifolds it creates per worker thread,
// so their order (and with it the solver's order, and the result) would follow thread timing.
// Here everything that creates or drops a manifold or an algorithm runs first, on the calling
// thread and in the pair cache's order; only pairs whose algorithm already holds its manifold and
// that are known to touch nothing else (boxes and spheres) are measured in parallel, each writing
// only its own manifold. Any thread count then gives exactly the one-thread world.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace sb {

class WorkerPool;

class PairDispatcher : public btCollisionDispatcher {
 public:
  PairDispatcher(btCollisionConfiguration* config, WorkerPool& pool);

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

 private:
  // Finds or makes the pair's algorithm; true if it may be measured on another thread.
  bool Prepare(btBroadphasePair& pair);

  WorkerPool& pool_;
  std::vector<btBroadphasePair*> parallel_;
  btManifoldArray manifolds_;
};

}  // namespace sb
