#pragma once
// Turns what Bullet found in a step into this step's contact pairs: penetrating points of the
// dispatcher's manifolds, plus triggers a kinematic collider passed through between two poses.
#include <vector>

class btCollisionObject;

namespace sb {

class BulletScene;
class ColliderProxy;
class ContactTracker;
struct PhysicsProxy;

class ContactCollector {
 public:
  ContactCollector() { candidates_.reserve(256); }
  // Every manifold point with a negative distance, grouped into collider pairs. Trigger manifolds
  // are emptied once read.
  void ReadManifolds(const BulletScene& scene, ContactTracker& tracker, float dt);
  // Triggers the mover's shape crossed on its way from its previous pose to its pose now that no
  // contact of this step or the last one already covers. Call after ReadManifolds and Finish.
  void Sweep(const BulletScene& scene, ContactTracker& tracker, ColliderProxy& mover, float dt, float maxDistance);

 private:
  void SweepAgainst(const PhysicsProxy& other, ContactTracker& tracker, ColliderProxy& mover, float dt);

  std::vector<const btCollisionObject*> candidates_;
};

}  // namespace sb
