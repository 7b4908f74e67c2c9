/*
 * Passes the wall's kind to the run controller when the blade enters; nothing is remembered here,
 * so a second entry reports again.
 */
#include "course/EnemyScript.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "run/ControllerScript.h"

namespace sb {

void EnemyScript::Reflect(ClassBuilder<EnemyScript>& c) { c.Field("wallType", &EnemyScript::wallType); }

void EnemyScript::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (ControllerScript* controller = ControllerScript::Instance()) controller->MakeSparks(wallType);
}

}  // namespace sb
