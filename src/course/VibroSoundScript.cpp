/*
 * Plays a marker's sound through the run controller on the blade's first entry, then removes the
 * marker.
 */
#include "course/VibroSoundScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "run/ControllerScript.h"

namespace sb {

void VibroSoundScript::Reflect(ClassBuilder<VibroSoundScript>& c) {
  c.Field("trackNum", &VibroSoundScript::trackNum);
  c.Method("DestroyMarker", &VibroSoundScript::DestroyMarker);
}

void VibroSoundScript::OnTriggerEnter(Collider& other) {
  // The latch makes later entries do nothing, so one sound and one removal are requested.
  if (isTrigger || !other.gameObject().CompareTag("Player")) return;
  isTrigger = true;
  if (ControllerScript* controller = ControllerScript::Instance())
    controller->CallVibroSound(gameObject().name(), trackNum);
  // The string must match the name registered in Reflect.
  Invoke("DestroyMarker", 1.f);
}

void VibroSoundScript::DestroyMarker() { world().Destroy(gameObject()); }

}  // namespace sb
