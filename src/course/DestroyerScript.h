#pragma once
// The recycler of what the knife leaves behind on the course: ground tiles and bar platforms go
// back to their pools, anything else that reaches it is destroyed.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace sb {

class DestroyerScript : public Component {
  SB_COMPONENT(DestroyerScript)
 public:
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  // detachPlatform: a platform caught by the trigger volume also leaves its bar.
  void Recycle(GameObject& object, bool detachPlatform);
  void Take(GameObject& object, bool detachPlatform);
};

}  // namespace sb
