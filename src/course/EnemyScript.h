#pragma once
// One of a wall's three kinds (0 brick, 1 rock, 2 wood). Every entry of the blade makes sparks;
// the run controller counts the touches and decides when the knife breaks.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class EnemyScript : public Component {
  SB_COMPONENT(EnemyScript)
 public:
  static void Reflect(ClassBuilder<EnemyScript>& c);

  int wallType = 0;  // set by the wall builder on the kind it switches on

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sb
