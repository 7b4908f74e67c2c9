// The course's trigger components, called the way the physics world calls them.
#include <algorithm>

#include "course/ChocoPoolManager.h"
#include "course/CourseFixture.h"
#include "course/CreatorScript.h"
#include "course/CutterScript.h"
#include "course/DestroyerScript.h"
#include "course/DisablerScript.h"
#include "course/VibroSoundScript.h"
#include "course/WafflePoolManager.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

namespace sb {
namespace {

class Triggers : public CourseBuilderTest {
 public:
  // Frame() has to run before a test takes a waffle: a pool that is not filled yet has nothing to
  // hand out.
  Triggers() { w.Frame(); }  // the waffle pool fills at its first frame

  // An object that touches a trigger: tagged `tag`, with a collider to report.
  BoxCollider& Toucher(const char* tag, GameObject* parent = nullptr) {
    // The tag doubles as the object's name, so Toucher("Player") creates an object named "Player".
    // Keep this in mind when a test looks objects up by name.
    GameObject& o = world().CreateObject(tag, parent);
    o.SetTag(tag);
    return o.AddComponent<BoxCollider>();
  }
  // A pool member in play under `parent`, with a collider of its own.
  static BoxCollider& InPlay(GameObject& member, GameObject& parent) {
    // The member is placed under its bar and switched on before the contact, so a later null
    // parent or inactive state can only come from the recycler. A member coming round again may
    // already carry a collider from an earlier case. That one is reused rather than adding a
    // second.
    member.transform().SetParent(&parent.transform());
    member.SetActive(true);
    return member.GetComponent<BoxCollider>() ? *member.GetComponent<BoxCollider>()
                                              : member.AddComponent<BoxCollider>();
  }
  // Fills in both the collider and its object, so a collision handler may read either one.
  static Collision Hit(Collider& other) {
    Collision hit;
    hit.collider = &other;
    hit.gameObject = &other.gameObject();
    return hit;
  }
  template <class T>
  T& Recycler() {
    return world().CreateObject("Recycler").AddComponent<T>();
  }
};

// --- Recyclers -----------------------------------------------------------------------------------

TEST_F(Triggers, DestroyerEndingsByTagAndContact) {
  struct Case {
    const char* tag;
    bool trigger;
    bool freed;    // slot 0 of the tag's pool is free again
    bool leftBar;  // no longer under its segment
    bool destroyed;
  };
  // The kind of contact matters for a platform: a trigger frees the slot and detaches it from the
  // bar, while a collision frees the slot but leaves it under the bar. A table stays under its bar
  // either way, and an object with any other tag is destroyed.
  const Case cases[] = {
      {"Table", true, true, false, false},        {"Table", false, true, false, false},
      {"ChocoPlatform", true, true, true, false}, {"ChocoPlatform", false, true, false, false},
      {"Untagged", true, false, false, true},     {"Untagged", false, false, false, true},
  };
  auto& destroyer = Recycler<DestroyerScript>();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.tag) + (k.trigger ? " by trigger" : " by collision"));
    std::string tag = k.tag;
    GameObject& bar = world().CreateObject("Choco");
    GameObject* member = tag == "Table"           ? TablePoolManager::GetFreeElement()
                         : tag == "ChocoPlatform" ? ChocoPlatformManager::GetFreeElement()
                                                  : &world().CreateObject("Leftover");
    // Both pools are expected to hand out their first member on each pass. The second "Table" case
    // gets "0" again only because the first one gave the slot back, so a slot that stays taken
    // stops the test here.
    ASSERT_EQ(member->name(), tag == "Untagged" ? "Leftover" : "0");
    BoxCollider& collider = InPlay(*member, bar);
    log::Capture log;
    if (k.trigger)
      destroyer.OnTriggerEnter(collider);
    else
      destroyer.OnCollisionEnter(Hit(collider));

    EXPECT_EQ(member->destroyed(), k.destroyed);
    // The untagged leftover belongs to no pool, so the slot and parent checks apply to recycled
    // members only.
    if (!k.destroyed) {
      EXPECT_FALSE(member->activeSelf());
      EXPECT_EQ(member->parent() == nullptr, k.leftBar);
      auto& use = tag == "Table" ? TablePoolManager::use() : ChocoPlatformManager::use();
      EXPECT_EQ(!use[0], k.freed);
    }
    // Only the collision path writes this line, so a trigger contact must leave the log without
    // it.
    EXPECT_EQ(log.Contains("Destroyer collide " + member->name()), !k.trigger);
    w.Frame();
  }
}

TEST_F(Triggers, DisablerEndingsByTagAndContact) {
  struct Case {
    const char* tag;
    bool trigger;
  };
  // "Untagged" stands for the fallback here: a member with neither of the two named tags is handed
  // back to the waffle pool.
  const Case cases[] = {{"ChocoParticle", true}, {"ChocoParticle", false}, {"ChocoSlice", true},
                        {"ChocoSlice", false},   {"Untagged", true},       {"Untagged", false}};
  auto& disabler = Recycler<DisablerScript>();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.tag) + (k.trigger ? " by trigger" : " by collision"));
    std::string tag = k.tag;
    // Slot 0 of every pool is out; only the tag's pool gets it back.
    GameObject* crumb = ChocoPoolManager::GetFreeElement();
    // The argument picks which child of the slice is shown, so a slice already has one look on and
    // is skipped by the SetActive call below.
    GameObject* slice = SlicesPoolManager::GetFreeElement(1);
    GameObject* waffle = WafflePoolManager::GetFreeElement();
    GameObject& member = *(tag == "ChocoParticle" ? crumb : tag == "ChocoSlice" ? slice : waffle);
    GameObject& bar = world().CreateObject("Choco");
    BoxCollider& collider = InPlay(member, bar);
    if (&member != slice) member.GetChild(0)->SetActive(true);  // a crumb shows one look
    // The children's states are noted before the contact because the two paths differ: a trigger
    // switches every child off, a collision must leave each one as it was.
    std::vector<bool> childrenBefore;
    for (std::size_t i = 0; i < member.childCount(); ++i) childrenBefore.push_back(member.GetChild(i)->activeSelf());
    // With no child showing beforehand, the check that a trigger hides them all would pass without
    // proving anything.
    ASSERT_TRUE(std::count(childrenBefore.begin(), childrenBefore.end(), true) > 0);
    log::Capture log;
    if (k.trigger)
      disabler.OnTriggerEnter(collider);
    else
      disabler.OnCollisionEnter(Hit(collider));

    EXPECT_FALSE(member.activeSelf());
    EXPECT_EQ(member.parent(), nullptr);
    // Reading a vector<bool> element gives a proxy object, so it is cast to bool to give both arms
    // of the conditional the same type.
    for (std::size_t i = 0; i < member.childCount(); ++i)
      EXPECT_EQ(member.GetChild(i)->activeSelf(), k.trigger ? false : bool(childrenBefore[i])) << "child " << i;
    // Each comparison works in both directions: the tag's own pool must have slot 0 free, and the
    // other two must still have it taken. Freeing the wrong pool fails two of the three lines.
    EXPECT_EQ(!ChocoPoolManager::use()[0], tag == "ChocoParticle");
    EXPECT_EQ(!SlicesPoolManager::use()[0], tag == "ChocoSlice");
    EXPECT_EQ(!WafflePoolManager::use()[0], tag == "Untagged");
    EXPECT_EQ(log.Contains("Disable collide with 0"), !k.trigger);
    // Two of the three slots are still out at this point. Emptying all the pools lets the next
    // case start from slot 0 again, which the use()[0] checks and the "0" in the log line rely on.
    for (auto* erase :
         {&ChocoPoolManager::EraseEverything, &SlicesPoolManager::EraseEverything, &WafflePoolManager::EraseEverything})
      erase();
  }
}

TEST_F(Triggers, DisablerDestroysWhatNoPoolTakesBack) {
  // Slot 0 of every pool is out: none of these may free it, nor be parked for good.
  GameObject& crumb = *ChocoPoolManager::GetFreeElement();
  GameObject& waffle = *WafflePoolManager::GetFreeElement();
  auto& disabler = Recycler<DisablerScript>();
  for (bool trigger : {true, false}) {
    GameObject& thrown = world().CreateObject("ChupaParticle");
    struct Case {
      const char* what;
      GameObject* object;
    };
    const Case cases[] = {
        {"a thrown copy's shown child", &world().CreateObject("Chip", &thrown)},
        {"a copy of a crumb, by its name and tag", &world().Instantiate(crumb)},
        {"a copy of a waffle crumb", &world().Instantiate(waffle)},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.what) + (trigger ? " by trigger" : " by collision"));
      BoxCollider& collider = k.object->AddComponent<BoxCollider>();
      if (trigger)
        disabler.OnTriggerEnter(collider);
      else
        disabler.OnCollisionEnter(Hit(collider));
      EXPECT_TRUE(k.object->destroyed());
      EXPECT_TRUE(ChocoPoolManager::use()[0]);
      EXPECT_TRUE(WafflePoolManager::use()[0]);
    }
    world().Destroy(thrown);
    w.Frame();
  }
  EXPECT_FALSE(crumb.destroyed());
  EXPECT_FALSE(waffle.destroyed());
}

// The piece goes out as shape 2, comes back through the trigger and goes out again as shape 0. If
// the trigger left child 2 on, the reused piece would show two shapes at once.
TEST_F(Triggers, ASlicePieceBackFromTheTriggerShowsOnlyItsNewShape) {
  GameObject& piece = *SlicesPoolManager::GetFreeElement(2);
  GameObject& bar = world().CreateObject("Choco");
  Recycler<DisablerScript>().OnTriggerEnter(InPlay(piece, bar));
  // Getting the same object back shows that its slot was freed. Without that, the child checks
  // below would look at a piece that was never reused.
  ASSERT_EQ(SlicesPoolManager::GetFreeElement(0), &piece);
  EXPECT_TRUE(piece.GetChild(0)->activeSelf());
  EXPECT_FALSE(piece.GetChild(2)->activeSelf());
}

// --- Course extender and markers -----------------------------------------------------------------

TEST_F(Triggers, CreatorExtendsTheCourseOnEveryContactOfTheCreatorTrigger) {
  auto& creator = c->course.creator->AddComponent<CreatorScript>();
  BoxCollider& other = Toucher("Untagged");
  BoxCollider& trigger = Toucher("CreatorTrigger");
  creator.OnTriggerEnter(other);
  creator.OnTriggerStay(other);
  EXPECT_TRUE(c->course.objectList.empty());
  creator.OnTriggerEnter(trigger);
  EXPECT_EQ(c->course.objectList.size(), 6u) << "the menu run's three bars";
  creator.OnTriggerStay(trigger);
  EXPECT_EQ(c->course.objectList.size(), 12u);
}

TEST_F(Triggers, CutterMarkerActsOnceOnTheBladeAndGoes) {
  GameObject& container = world().CreateObject("ChocoCutterObject");
  // The marker is a child of the container, and the destroyed() checks look at the marker itself.
  GameObject& first = world().CreateObject("First", &container);
  auto& cutter = first.AddComponent<CutterScript>();
  cutter.OnTriggerEnter(Toucher("ChocoParticle"));
  EXPECT_FALSE(c->startToCut);
  EXPECT_FALSE(first.destroyed()) << "only the blade counts";
  cutter.OnTriggerEnter(Toucher("Player"));
  EXPECT_TRUE(c->startToCut);
  // The destroyed flag is read straight after the contact, with no frame run in between.
  EXPECT_TRUE(first.destroyed());
}

TEST_F(Triggers, SoundMarkerPlaysOnceAndGoesASecondLater) {
  // The last lookup by this name must find nothing, so no other object in the world may be called
  // "Choco" when it runs. The touchers are named "ChocoSlice" and "Player".
  GameObject& marker = world().CreateObject("Choco");
  auto& vibro = marker.AddComponent<VibroSoundScript>();
  vibro.OnTriggerEnter(Toucher("ChocoSlice"));
  EXPECT_FALSE(vibro.isTrigger);
  BoxCollider& blade = Toucher("Player");
  vibro.OnTriggerEnter(blade);
  // This second touch arrives with isTrigger already set by the first one and must do no harm.
  vibro.OnTriggerEnter(blade);
  EXPECT_TRUE(vibro.isTrigger);
  // The two runs fall on either side of one second: 0.9 s leaves the marker in place, and 0.9 +
  // 0.2 = 1.1 s is past its removal.
  w.Run(0.9f);
  EXPECT_TRUE(world().Find("Choco")) << "still there before the second is over";
  w.Run(0.2f);
  EXPECT_FALSE(world().Find("Choco"));
}

}  // namespace
}  // namespace sb
