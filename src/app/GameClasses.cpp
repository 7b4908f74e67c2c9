#include "app/GameClasses.h"

#include "ads/MonetizationScript.h"
#include "course/CourseClasses.h"
#include "course/FinishScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UiModule.h"
#include "run/RunClasses.h"
#include "screens/ScreenClasses.h"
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
  ClassRegistry::Add<MonetizationScript>();
}

}  // namespace sb
