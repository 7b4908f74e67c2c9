#include "course/SegmentRelease.h"

#include <algorithm>

#include "course/CourseBuilder.h"
#include "course/CourseRun.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace sb {
namespace {

bool IsPooled(const GameObject& o) {
  return o.CompareTag("ChocoPlatform") || o.CompareTag("ChocoSlice") || o.CompareTag("Table") ||
         o.CompareTag("ChocoParticle");
}

// Something a recycler may still meet (a live collider) or a pool member that must not die with it.
bool StillInUse(const GameObject& child) {
  if (child.destroyed()) return false;
  if (IsPooled(child)) return true;
  return child.GetComponentInChildren<Collider>() != nullptr;
}

}  // namespace

void ReleaseSegmentIfSpent(GameObject* root) {
  if (!root || root->parent() || root->destroyed()) return;
  CourseRun* controller = CourseRun::Current();
  if (!controller) return;
  auto& list = controller->builder().objectList;
  auto entry = std::find(list.begin(), list.end(), Ref<GameObject>(root));
  if (entry == list.end() || entry + 1 == list.end()) return;  // not a segment, or the top one
  for (std::size_t i = 0; i < root->childCount(); ++i)
    if (StillInUse(*root->GetChild(i))) return;
  list.erase(entry);
  root->world().Destroy(*root);
}

}  // namespace sb
