#include "course/CourseClasses.h"

#include "course/ChocoSliceScript.h"
#include "course/ChupaSliceScript.h"
#include "course/CreatorScript.h"
#include "course/CutterScript.h"
#include "course/DestroyerScript.h"
#include "course/DisablerScript.h"
#include "course/DiscoverScript.h"
#include "course/EnemyScript.h"
#include "course/FollowKnifeScript.h"
#include "course/KinderSliceScript.h"
#include "course/LollipopSliceScript.h"
#include "course/NutSliceScript.h"
#include "course/OreoSliceScript.h"
#include "course/SweetMeshes.h"
#include "course/VibroSoundScript.h"
#include "course/WaffleSliceScript.h"
#include "platform/core/Reflection.h"

namespace sb {

void RegisterCourseClasses() {
  // Scene files name the course's meshes, so they must be known before any scene loads.
  RegisterSweetMeshes();
  // Registration goes by exact type: adding one script does nothing for the others, even where two
  // behave alike, such as the slice scripts for the lollipop and the Oreo.
  ClassRegistry::Add<CreatorScript>();
  ClassRegistry::Add<CutterScript>();
  ClassRegistry::Add<DestroyerScript>();
  ClassRegistry::Add<DisablerScript>();
  ClassRegistry::Add<EnemyScript>();
  ClassRegistry::Add<FollowKnifeScript>();
  ClassRegistry::Add<VibroSoundScript>();
  ClassRegistry::Add<DiscoverScript>();
  ClassRegistry::Add<ChocoSliceScript>();
  ClassRegistry::Add<ChupaSliceScript>();
  ClassRegistry::Add<KinderSliceScript>();
  ClassRegistry::Add<LollipopSliceScript>();
  ClassRegistry::Add<NutSliceScript>();
  ClassRegistry::Add<OreoSliceScript>();
  ClassRegistry::Add<WaffleSliceScript>();
}

}  // namespace sb
