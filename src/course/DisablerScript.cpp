/*
 * Takes crumbs and slice pieces out of play and returns them to their pools. Both callbacks
 * remember the parent, switch the object off, detach it, free its slot and then check whether the
 * segment can go.
 */
#include "course/DisablerScript.h"

#include "course/ChocoPoolManager.h"
#include "course/CutterScript.h"
#include "course/SegmentRelease.h"
#include "course/SlicesPoolManager.h"
#include "course/WafflePoolManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace sb {

void DisablerScript::OnCollisionEnter(const Collision& collision) {
  GameObject& object = *collision.gameObject;
  log::Info("Disable collide with {}", object.name());
  // Must come before the detach below, after which parent() no longer leads to the segment.
  GameObject* segment = object.parent();
  object.SetActive(false);
  object.transform().DetachFromParent();
  FreeByTag(object);
  ReleaseSegmentIfSpent(segment);
}

void DisablerScript::OnTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  GameObject* segment = object.parent();
  // A cut marker left behind belongs to no pool: parked, it would stay for good.
  if (object.GetComponent<CutterScript>()) {
    world().Destroy(object);
    // Skips the pool steps, since a marker has no slot to free.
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
