/*
 * Sorts what reaches the recycler by tag: pooled objects are switched off and their slot freed,
 * the rest is destroyed. Both contact callbacks end in Recycle, which then lets the segment go if
 * nothing more holds it.
 */
#include "course/DestroyerScript.h"

#include "course/ChocoPlatformManager.h"
#include "course/SegmentRelease.h"
#include "course/TablePoolManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace sb {

void DestroyerScript::OnCollisionEnter(const Collision& collision) {
  log::Info("Destroyer collide {}", collision.gameObject->name());
  Recycle(*collision.gameObject, false);
}

void DestroyerScript::OnTriggerEnter(Collider& other) { Recycle(other.gameObject(), true); }

void DestroyerScript::Recycle(GameObject& object, bool detachPlatform) {
  // Read before Take, which may detach the object and so lose the way to its segment.
  GameObject* segment = object.parent();
  Take(object, detachPlatform);
  ReleaseSegmentIfSpent(segment);
}

void DestroyerScript::Take(GameObject& object, bool detachPlatform) {
  if (object.CompareTag("Table")) {
    object.SetActive(false);
    // Pool members are named by slot number, so a tile named "7" gives back slot 7.
    TablePoolManager::FreeSpace(object.name());
  } else if (object.CompareTag("ChocoPlatform")) {
    if (detachPlatform) object.transform().DetachFromParent();
    object.SetActive(false);
    ChocoPlatformManager::FreeSpace(object.name());
  } else {
    world().Destroy(object);
  }
}

}  // namespace sb
