#pragma once
// The course extender, on the creator marker: while the collider tagged "CreatorTrigger" (which
// travels with the knife) touches it, every physics step adds one segment to the course. Each
// segment moves the marker further up, so the course grows until the marker is out of reach.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class CreatorScript : public Component {
  SB_COMPONENT(CreatorScript)
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 private:
  void Extend(Collider& other);
};

}  // namespace sb
