#include "screens/ScreenClasses.h"

#include "platform/core/Reflection.h"
#include "screens/CollectionScript.h"
#include "screens/GuideScript.h"
#include "screens/MainMenuScript.h"
#include "screens/MusicScript.h"
#include "screens/RateUsScript.h"
#include "screens/UIScript.h"

namespace sb {

void RegisterScreenClasses() {
  ClassRegistry::Add<MainMenuScript>();
  ClassRegistry::Add<UIScript>();
  ClassRegistry::Add<RateUsScript>();
  ClassRegistry::Add<GuideScript>();
  ClassRegistry::Add<CollectionScript>();
  ClassRegistry::Add<MusicScript>();
}

}  // namespace sb
