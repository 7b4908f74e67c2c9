#pragma once
// The knife's mover, on the knife's root: climbs along the knife's own up axis on every physics
// step, and shows the spark effect of the wall type the blade last touched.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace sb {

class KnifeMovementScript : public Component {
  SB_COMPONENT(KnifeMovementScript)
 public:
  static void Reflect(ClassBuilder<KnifeMovementScript>& c);

  float speed = 0.5f;  // scene units per second; the level settings replace it
  bool isMove = true;
  Ref<GameObject> SparkParticle;  // children 0, 1, 2: brick, rock and wood sparks
  int currentWall = 0;

  void FixedUpdate() override;

  // Switches off the blade holder's (child 0's) box collider: nothing more is cut or hit.
  void DisableCollider();
  // Shows the sparks of `wallType` for 1 s.
  void MakeSparks(int wallType);
  void DisableSparks();
  // The blade's edge glows red while the next wall would wreck it; off again restores the models'
  // own colours. Tints every renderer named "Edge" or "Blade" under the blade holder.
  void ShowDamage(bool damaged);
  bool damaged() const { return damaged_; }

 private:
  GameObject* SparkOf(int wallType) const;
  bool damaged_ = false;
};

}  // namespace sb
