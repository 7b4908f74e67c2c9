#include "course/VibroSoundScript.h"

#include "course/CourseRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace sb {

void VibroSoundScript::Reflect(ClassBuilder<VibroSoundScript>& c) {
  c.Field("trackNum", &VibroSoundScript::trackNum);
  c.Method("DestroyMarker", &VibroSoundScript::DestroyMarker);
}

void VibroSoundScript::OnTriggerEnter(Collider& other) {
  if (isTrigger || !other.gameObject().CompareTag("Player")) return;
  isTrigger = true;
  if (CourseRun* controller = CourseRun::Current()) controller->CallVibroSound(gameObject().name(), trackNum);
  Invoke("DestroyMarker", 1.f);
}

void VibroSoundScript::DestroyMarker() { world().Destroy(gameObject()); }

}  // namespace sb
