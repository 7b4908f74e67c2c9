// Emptied course segments leave the scene and the course list; anything still in use keeps them.
#include <gtest/gtest.h>

#include "course/SegmentRelease.h"
#include "platform/physics/BoxCollider.h"
#include "run/ControllerScript.h"
#include "support/GameWorld.h"

namespace sb::test {
namespace {

// One child at most describes a segment: its tag, whether it is active, and whether it can still
// be hit. `isTop` decides if another segment lies above.
struct ReleaseCase {
  const char* name;
  const char* childTag;  // nullptr: no child left
  bool childActive, childHasCollider, childDestroyed, isTop;
  bool released;
};

TEST(SegmentRelease, ReleasesOnlySpentSegmentsBelowTheTop) {
  const ReleaseCase cases[] = {
      {"no children", nullptr, false, false, false, false, true},
      {"only destroyed children", "Untagged", true, true, true, false, true},
      {"leftover without a collider", "Untagged", true, false, false, false, true},
      {"unused wall kind (inactive)", "Untagged", false, true, false, false, true},
      {"a child recyclers can still meet", "Untagged", true, true, false, false, false},
      {"a pooled platform still attached", "ChocoPlatform", false, false, false, false, false},
      {"the top of the course", nullptr, false, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameWorld w;
    auto& controller = w.world->CreateObject("Controller").AddComponent<ControllerScript>();
    GameObject& segment = w.world->CreateObject("Choco");
    GameObject& top = w.world->CreateObject("Choco");
    controller.course.objectList =
        c.isTop ? std::vector<Ref<GameObject>>{segment.ref()} : std::vector<Ref<GameObject>>{segment.ref(), top.ref()};
    if (c.childTag) {
      GameObject& child = w.world->CreateObject("part", &segment);
      child.SetTag(c.childTag);
      if (c.childHasCollider) child.AddComponent<BoxCollider>();
      child.SetActive(c.childActive);
      if (c.childDestroyed) w.world->Destroy(child);
    }
    ReleaseSegmentIfSpent(&segment);
    EXPECT_EQ(segment.destroyed(), c.released);
    bool listed = std::find(controller.course.objectList.begin(), controller.course.objectList.end(), segment.ref()) !=
                  controller.course.objectList.end();
    EXPECT_EQ(listed, !c.released);
  }
}

}  // namespace
}  // namespace sb::test
