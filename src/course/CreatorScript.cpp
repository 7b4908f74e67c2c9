#include "course/CreatorScript.h"

#include "course/CourseRun.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace sb {

void CreatorScript::OnTriggerEnter(Collider& other) { Extend(other); }

void CreatorScript::OnTriggerStay(Collider& other) { Extend(other); }

void CreatorScript::Extend(Collider& other) {
  if (!other.gameObject().CompareTag("CreatorTrigger")) return;
  CourseRun* controller = CourseRun::Current();
  if (controller && !controller->gameObject().destroyed()) controller->CreateEnemies();
}

}  // namespace sb
