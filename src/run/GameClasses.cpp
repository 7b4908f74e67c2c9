/*
 * Fills the class registry in a single call: the physics, render and UI groups go in first, then
 * three classes added directly, then the groups of the run, course and screens.
 */
#include "run/GameClasses.h"

#include "course/FinishScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UiModule.h"
#include "state/LevelSettingsScript.h"

namespace sb {

void RegisterGameClasses() {
  RegisterPhysicsClasses();
  RegisterRenderModule();
  RegisterUiModule();
  ClassRegistry::Add<AudioSource>();
  ClassRegistry::Add<LevelSettingsScript>();
  ClassRegistry::Add<FinishScript>();
  RegisterRunClasses();
  RegisterCourseClasses();
  RegisterScreenClasses();
}

}  // namespace sb
