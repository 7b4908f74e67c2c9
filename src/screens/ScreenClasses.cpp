#include "screens/ScreenClasses.h"

#include "platform/core/Reflection.h"
#include "screens/MainMenuScript.h"
#include "screens/MusicScript.h"
#include "screens/RateUsScript.h"
#include "screens/UIScript.h"

namespace sb {

void RegisterScreenClasses() {
  ClassRegistry::Add<MainMenuScript>();
  ClassRegistry::Add<UIScript>();
  ClassRegistry::Add<RateUsScript>();
  ClassRegistry::Add<MusicScript>();
}

}  // namespace sb
