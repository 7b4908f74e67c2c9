#include "run/RunClasses.h"

#include "course/ChocoPlatformManager.h"
#include "course/ChocoPoolManager.h"
#include "course/SlicesPoolManager.h"
#include "course/TablePoolManager.h"
#include "course/WafflePoolManager.h"
#include "platform/core/Reflection.h"
#include "run/CameraScript.h"
#include "run/ControllerScript.h"
#include "run/GhostScript.h"
#include "run/KnifeMeshes.h"
#include "run/KnifeMovementScript.h"
#include "run/PieceMeshes.h"

namespace sb {

void RegisterRunClasses() {
  // The run's scene file names these shapes, so they must be known before it loads.
  RegisterKnifeMeshes();
  RegisterPieceMeshes();
  ClassRegistry::Add<ControllerScript>();
  ClassRegistry::Add<KnifeMovementScript>();
  ClassRegistry::Add<GhostScript>();
  ClassRegistry::Add<CameraScript>();
  // The pools live with the course but are part of the run's scene file.
  ClassRegistry::Add<ChocoPoolManager>();
  ClassRegistry::Add<ChocoPlatformManager>();
  ClassRegistry::Add<SlicesPoolManager>();
  ClassRegistry::Add<TablePoolManager>();
  ClassRegistry::Add<WafflePoolManager>();
}

}  // namespace sb
