#include "course/FollowKnifeScript.h"

#include "platform/core/GameObject.h"
#include "run/ControllerScript.h"

namespace sb {

void FollowKnifeScript::Reflect(ClassBuilder<FollowKnifeScript>& c) {
  // Later than the knife's mover, so the follower is in step with the knife's new height.
  c.Order(100);
  c.Field("offsetY", &FollowKnifeScript::offsetY);
}

void FollowKnifeScript::FixedUpdate() {
  ControllerScript* controller = ControllerScript::Instance();
  if (!controller || !controller->knife) return;
  Vec3 at = transform().position();
  at.y = controller->knife->transform().position().y + offsetY;
  transform().SetPosition(at);
}

}  // namespace sb
