#include "platform/physics/PairDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/WorkerPool.h"

namespace sb {
namespace {

// Shapes whose algorithms make their manifold when they are made and keep no other state than it
// (box-box, sphere-box, sphere-sphere): measuring such a pair touches nothing another pair reads.
bool Simple(const btCollisionObject& o) {
  int type = o.getCollisionShape()->getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

btCollisionObject& ObjectOf(const btBroadphaseProxy* p) { return *static_cast<btCollisionObject*>(p->m_clientObject); }

// Pairs per slice: a box pair takes about a microsecond, a slice should take some tens.
constexpr int kSlice = 32;

}  // namespace

PairDispatcher::PairDispatcher(btCollisionConfiguration* config, WorkerPool& pool)
    : btCollisionDispatcher(config), pool_(pool) {}

void PairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                               btDispatcher* dispatcher) {
  if (pool_.threads() == 1 || getNearCallback() != defaultNearCallback ||
      info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE || info.m_deterministicOverlappingPairs) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
    return;
  }
  // The same work as Bullet's default near callback, pair by pair, split in two passes.
  auto measure = [&info](btBroadphasePair& pair) {
    btCollisionObject& a = ObjectOf(pair.m_pProxy0);
    btCollisionObject& b = ObjectOf(pair.m_pProxy1);
    btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    btManifoldResult result(&wa, &wb);
    pair.m_algorithm->processCollision(&wa, &wb, info, &result);
  };
  parallel_.clear();
  btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    if (!needsCollision(&ObjectOf(pair.m_pProxy0), &ObjectOf(pair.m_pProxy1))) continue;
    if (Prepare(pair))
      parallel_.push_back(&pair);
    else if (pair.m_algorithm)
      measure(pair);
  }
  pool_.Run(int(parallel_.size()), kSlice, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) measure(*parallel_[std::size_t(i)]);
  });
}

bool PairDispatcher::Prepare(btBroadphasePair& pair) {
  btCollisionObject& a = ObjectOf(pair.m_pProxy0);
  btCollisionObject& b = ObjectOf(pair.m_pProxy1);
  if (!pair.m_algorithm) {
    btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    pair.m_algorithm = findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return false;
  }
  if (!Simple(a) || !Simple(b)) return false;
  manifolds_.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds_);
  return manifolds_.size() == 1;
}

}  // namespace sb
