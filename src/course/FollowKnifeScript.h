#pragma once
// Keeps an object at a fixed height relative to the run's knife (x and z stay as authored), so
// the course's trigger volumes travel with the run: the creator trigger at the knife, the
// recyclers below the camera's view. When there is no knife the object stays where it is.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class FollowKnifeScript : public Component {
  SB_COMPONENT(FollowKnifeScript)
 public:
  static void Reflect(ClassBuilder<FollowKnifeScript>& c);

  float offsetY = 0;  // height above the knife (negative: below)

  // After the knife has moved in this physics step (see the class order).
  void FixedUpdate() override;
};

}  // namespace sb
