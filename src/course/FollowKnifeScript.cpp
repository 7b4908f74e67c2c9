#include "course/FollowKnifeScript.h"

#include "course/CourseRun.h"
#include "platform/core/GameObject.h"

namespace sb {

void FollowKnifeScript::Reflect(ClassBuilder<FollowKnifeScript>& c) {
  // Later than the knife's mover, so the follower is in step with the knife's new height.
  c.Order(100);
  c.Field("offsetY", &FollowKnifeScript::offsetY);
}

void FollowKnifeScript::FixedUpdate() {
  CourseRun* controller = CourseRun::Current();
  if (!controller || !controller->knifeObject()) return;
  Vec3 at = transform().position();
  at.y = controller->knifeObject()->transform().position().y + offsetY;
  transform().SetPosition(at);
}

}  // namespace sb
