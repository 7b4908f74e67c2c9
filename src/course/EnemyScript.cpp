#include "course/EnemyScript.h"

#include "course/CourseRun.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace sb {

void EnemyScript::Reflect(ClassBuilder<EnemyScript>& c) { c.Field("wallType", &EnemyScript::wallType); }

void EnemyScript::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (CourseRun* controller = CourseRun::Current()) controller->MakeSparks(wallType);
}

}  // namespace sb
