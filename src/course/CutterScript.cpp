#include "course/CutterScript.h"

#include "course/CourseRun.h"
#include "course/SegmentRelease.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace sb {

void CutterScript::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  const std::string& name = gameObject().name();
  if (CourseRun* controller = CourseRun::Current()) {
    if (name == "First")
      controller->FirstCut();
    else if (name == "Mid")
      controller->MidCut();
    // A clean stroke has already removed "First" and every "Mid": only "Final" and "Miss" are left.
    else if (name == "Final")
      controller->FinalCut(MarkersLeft() < 3);
    else if (name == "Miss")
      controller->MissCut();
  }
  // The blade takes markers away without a recycler meeting them: the last one takes the row too.
  GameObject* container = gameObject().parent();
  world().Destroy(gameObject());
  ReleaseSegmentIfSpent(container);
}

std::size_t CutterScript::MarkersLeft() const {
  GameObject* container = gameObject().parent();
  if (!container) return 1;
  // A marker passed earlier in this frame waits for the end of the frame to go; it is passed all the same.
  std::size_t left = 0;
  for (Transform* t : container->transform().children()) left += t->gameObject().destroyed() ? 0 : 1;
  return left;
}

}  // namespace sb
