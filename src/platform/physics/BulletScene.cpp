#include "platform/physics/BulletScene.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <cstddef>

#include "platform/core/BlockRecycler.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsProxy.h"

namespace sb {
namespace {

// Bullet's heap use goes through the C++ allocator like the rest of the engine's, so allocation
// counters (bench/AllocCounter.h) see it too. Set before the first Bullet object exists. Its
// small blocks (broadphase nodes and proxies, shapes, objects) come and go as pieces move and
// pools hand them out: they are recycled, so a steady frame allocates nothing. Each block carries
// its size in front, as Bullet frees by pointer alone.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* BulletAlloc(size_t size) {
  auto* block = static_cast<unsigned char*>(BlockRecycler::ForPhysics().Take(size + kHeader));
  *reinterpret_cast<std::size_t*>(block) = size + kHeader;
  return block + kHeader;
}

void BulletFree(void* p) {
  if (!p) return;
  unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
  BlockRecycler::ForPhysics().Give(block, *reinterpret_cast<std::size_t*>(block));
}

void RouteBulletAllocations() {
  static const bool routed = [] {
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    return true;
  }();
  (void)routed;
}

const PhysicsProxy& ProxyOf(const btBroadphaseProxy* p) {
  return *static_cast<const PhysicsProxy*>(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
}

struct Collect : btDbvt::ICollide {
  std::vector<const btCollisionObject*>& out;
  explicit Collect(std::vector<const btCollisionObject*>& o) : out(o) {}
  void Process(const btDbvtNode* leaf) override {
    out.push_back(static_cast<const btCollisionObject*>(static_cast<btDbvtProxy*>(leaf->data)->m_clientObject));
  }
};

// Bullet's dynamics world without one pass that costs without doing anything here: before the
// contact pass Bullet integrates every body once more only to see whether it moves far enough to
// be swept (continuous collision). No body here has a sweep threshold, so all that pass leaves
// behind is each body's hit fraction reset; this world does just that, and steps exactly as
// Bullet's would. A body that is given a threshold gets Bullet's own pass back.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
      }
    }
    releasePredictiveContacts();  // left by an earlier step that did sweep
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.f);
  }
};

// Broadphase groups: everything is in one group and meets every group; the pair filter decides.
constexpr int kGroup = 1;
constexpr int kMask = -1;
constexpr int kSolverIterations = 5;
constexpr int kPoolSize = 256;

}  // namespace

struct BulletScene::Filter : btOverlapFilterCallback {
  const BulletScene& scene;
  explicit Filter(const BulletScene& s) : scene(s) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return scene.MayPair(ProxyOf(a), ProxyOf(b));
  }
};

BulletScene::BulletScene() {
  RouteBulletAllocations();
  // Bullet's pools are made whole at the start, 4096 contacts and pair algorithms each (about 4 MB).
  // The busiest courses have under 30 touching pairs at once; past the pools' end Bullet takes
  // memory from the heap as it needs it.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  filter_ = std::make_unique<Filter>(*this);
  queryStack_ = std::make_unique<btAlignedObjectArray<const btDbvtNode*>>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(btVector3(0, 0, 0));  // each body gets its own
  world_->setForceUpdateAllAabbs(false);
  // Bullet's 10 solver passes spend half of a busy step; resting piles and falling debris look the
  // same with 5, at about 1.4 times the speed.
  world_->getSolverInfo().m_numIterations = kSolverIterations;
}

BulletScene::~BulletScene() {
  // Objects belong to the proxies, which leave before this; whatever is left is only unlinked.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

void BulletScene::Add(btCollisionObject& object) {
  if (auto* body = btRigidBody::upcast(&object)) {
    world_->addRigidBody(body, kGroup, kMask);
    return;
  }
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  object.setBroadphaseHandle(broadphase_->createProxy(min, max, object.getCollisionShape()->getShapeType(), &object,
                                                      kGroup, kMask, dispatcher_.get()));
}

void BulletScene::Remove(btCollisionObject& object) {
  if (btRigidBody::upcast(&object)) {
    world_->removeCollisionObject(&object);
    return;
  }
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
  broadphase_->destroyProxy(proxy, dispatcher_.get());
  object.setBroadphaseHandle(nullptr);
}

void BulletScene::UpdateBounds(btCollisionObject& object) { world_->updateSingleAabb(&object); }

void BulletScene::Step(float dt) { world_->stepSimulation(dt, 0); }

bool BulletScene::MayPair(const PhysicsProxy& a, const PhysicsProxy& b) const {
  if (a.isStatic && b.isStatic) return false;
  if (!a.collides || !b.collides) return false;
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
  return !Ignores(a.layer, b.layer);
}

std::size_t BulletScene::overlappingPairCount() const {
  return std::size_t(broadphase_->getOverlappingPairCache()->getNumOverlappingPairs());
}

void BulletScene::SetIgnore(int a, int b, bool ignore) {
  if (ignore) {
    ignoreMasks_[a] |= 1u << b;
    ignoreMasks_[b] |= 1u << a;
  } else {
    ignoreMasks_[a] &= ~(1u << b);
    ignoreMasks_[b] &= ~(1u << a);
  }
}

void BulletScene::Query(Vec3 min, Vec3 max, std::vector<const btCollisionObject*>& out) const {
  Collect collect(out);
  btDbvtVolume box = btDbvtVolume::FromMM(ToBullet(min), ToBullet(max));
  for (const btDbvt& tree : broadphase_->m_sets) tree.collideTVNoStackAlloc(tree.m_root, box, *queryStack_, collect);
}

}  // namespace sb
