#pragma once
// Bullet's dynamics world without one pass that costs without doing anything here: before the
// contact pass Bullet integrates every body once more only to see whether it moves far enough to
// be swept (continuous collision). No body here has a sweep threshold, so all that pass leaves
// behind is each body's hit fraction reset; this world does just that, and steps exactly as
// Bullet's would. A body that is given a threshold gets Bullet's own pass back.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace sb {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace sb
