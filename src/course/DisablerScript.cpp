#include "course/DisablerScript.h"

#include "course/ChocoPlatformManager.h"
#include "course/ChocoPoolManager.h"
#include "course/SegmentRelease.h"
#include "course/SlicesPoolManager.h"
#include "course/TablePoolManager.h"
#include "course/WafflePoolManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace sb {
namespace {

// Only a pool's own member is parked to be handed out again. Anything else that falls in (a
// thrown piece's shown child, which would outlive its copy, a Kinder or nut copy, a cut marker)
// would stay in the scene for good, one more each time: it goes instead.
bool ComesBack(const GameObject& object) {
  if (object.CompareTag("ChocoParticle")) return ChocoPoolManager::Holds(object);
  if (object.CompareTag("ChocoSlice")) return SlicesPoolManager::Holds(object);
  if (object.CompareTag("ChocoPlatform")) return ChocoPlatformManager::Holds(object);
  if (object.CompareTag("Table")) return TablePoolManager::Holds(object);
  return WafflePoolManager::Holds(object);
}

}  // namespace

void DisablerScript::OnCollisionEnter(const Collision& collision) {
  GameObject& object = *collision.gameObject;
  log::Info("Disable collide with {}", object.name());
  GameObject* segment = object.parent();
  if (!ComesBack(object)) {
    world().Destroy(object);
    return ReleaseSegmentIfSpent(segment);
  }
  object.SetActive(false);
  object.transform().DetachFromParent();
  FreeByTag(object);
  ReleaseSegmentIfSpent(segment);
}

void DisablerScript::OnTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  GameObject* segment = object.parent();
  if (!ComesBack(object)) {
    world().Destroy(object);
    return ReleaseSegmentIfSpent(segment);
  }
  object.SetActive(false);
  object.transform().DetachFromParent();
  for (std::size_t i = 0; i < object.childCount(); ++i) object.GetChild(i)->SetActive(false);
  FreeByTag(object);
  ReleaseSegmentIfSpent(segment);
}

// The slot is found from the name alone, so a pooled piece must keep its number as its name while
// in use.
void DisablerScript::FreeByTag(const GameObject& object) {
  if (object.CompareTag("ChocoParticle"))
    ChocoPoolManager::FreeSpace(object.name());
  else if (object.CompareTag("ChocoSlice"))
    SlicesPoolManager::FreeSpace(object.name());
  else
    WafflePoolManager::FreeSpace(object.name());
}

}  // namespace sb
