// The slices of every sweet, cut by the blade in the authored scene: what each reports, how many
// pieces it throws and how hard, how long it stays, and its pieces' colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "course/ChocoPoolManager.h"
#include "course/ChocoSliceScript.h"
#include "course/ChupaSliceScript.h"
#include "course/KinderSliceScript.h"
#include "course/LollipopSliceScript.h"
#include "course/NutSliceScript.h"
#include "course/OreoSliceScript.h"
#include "course/SlicesPoolManager.h"
#include "course/WafflePoolManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

// Slices react to this one collider, so tests pass it by hand and need not move the knife.
Collider& Blade(PlayWorld& w) { return *w.controller().knifeChild->GetComponent<BoxCollider>(); }

// Top-level objects named `name` that are alive.
std::vector<GameObject*> Copies(PlayWorld& w, const std::string& name) {
  std::vector<GameObject*> out;
  for (GameObject* o : w.world->roots())
    if (o->name() == name && !o->destroyed()) out.push_back(o);
  return out;
}

template <class P>
int ActiveMembers() {
  int n = 0;
  // A member may have been destroyed with its segment, so the reference is tested before it is
  // read.
  for (const Ref<GameObject>& m : P::Slots().members) n += m && m->activeSelf();
  return n;
}

// A slice of `kind` standing in front of the knife, its component's trigger entered by the blade.
struct SliceKind {
  const char* name;
  Ref<GameObject> ControllerScript::*slice;  // the template that holds the slice (null: the slice pool)
  int value;
  float removalRate;  // removed after 1 / (rate × speed)
  bool destroyed;     // rather than switched off
};

// Slices come from three places: Choco from the slice pool, Marmelad from the first child of its
// template, and the others as a copy of the whole template. A pooled slice is only switched off
// after a cut, while most copies are destroyed, which is what `destroyed` in the table records.
GameObject& MakeSlice(PlayWorld& w, const SliceKind& k) {
  ControllerScript& c = w.controller();
  GameObject* slice = nullptr;
  if (!k.slice) {
    slice = SlicesPoolManager::GetFreeElement(0);
  } else if (std::string(k.name) == "Marmelad") {
    slice = &w.world->Instantiate(*c.chocoSliceObject->GetChild(0));
  } else {
    slice = &w.world->Instantiate(*(c.*k.slice));
  }
  slice->SetActive(true);
  // 1.7 is the depth at which the course is built.
  slice->transform().SetPosition(c.GetKnifePos() + Vec3(0, 3, 1.7f));
  return *slice;
}

// Calls the trigger directly, without waiting for physics to find the contact. The component is
// picked by its class name, so a new slice class has to contain "SliceScript" or the cut does
// nothing.
void Cut(PlayWorld& w, GameObject& slice) {
  for (auto& component : slice.components())
    if (component->Class().name.find("SliceScript") != std::string::npos) component->OnTriggerEnter(Blade(w));
}

// Tests below use rows 0, 3, 4, 5 and 6 by index, so new kinds belong at the end.
const SliceKind kKinds[] = {
    {"Choco", nullptr, 1, 1.6f, false},
    {"Marmelad", &ControllerScript::chocoSliceObject, 1, 1.6f, false},
    {"Waffle", &ControllerScript::waffleTemplate, 2, 1.f, true},
    {"Kinder", &ControllerScript::kinderTemplate, 5, 2.f, true},
    {"Oreo", &ControllerScript::oreoTemplate, 5, 1.f, true},
    {"Lollipop", &ControllerScript::lollipopTemplate, 2, 1.f, true},
    {"Chupa", &ControllerScript::chupaTemplate, 4, 1.f, true},
    {"Nut", &ControllerScript::nutTemplate, 0, 2.f, true},
};

TEST(Slices, EachKindReportsItsValueAndGoesAfterItsDelay) {
  for (const SliceKind& k : kKinds) {
    for (bool boosted : {false, true}) {
      PlayWorld w;
      w.Start();
      ControllerScript& c = w.controller();
      c.knifeScript->speed = 5;
      // Reaching the level's length makes the next scoring cut raise the speed from 5 to 7.
      if (boosted) c.currentLength = c.lengthOfLevel;  // this cut places the bag: speed 7
      GameObject& slice = MakeSlice(w, k);
      int score = c.currentScore;
      Cut(w, slice);
      EXPECT_EQ(c.currentScore, score + k.value) << k.name;
      // The delay follows the raised speed, so a slice has to report its value before it works out
      // when to go. A nut is worth 0 and doesn't bring on the boost, so it keeps 5.
      float s = boosted && k.value > 0 ? 7.f : 5.f;
      // A Choco slice lasts 1 / (1.6 × 5) = 0.125 s, and about 0.089 s when boosted.
      float delay = 1.f / (k.removalRate * s);
      w.world->Tick(delay - 0.01f);
      EXPECT_TRUE(!slice.destroyed() && slice.activeSelf()) << k.name << " still there before " << delay << " s";
      // The next tick may delete the object, after which `slice` must not be touched. The Ref
      // turns empty instead, and for a pooled slice it still leads to the object.
      Ref<GameObject> ref = slice.ref();
      // Together the two ticks end 0.01 s past the delay, so the slice has to go within 0.01 s
      // either side of it.
      w.world->Tick(0.02f);
      if (k.destroyed)
        EXPECT_FALSE(ref) << k.name;
      else
        EXPECT_FALSE(ref->activeSelf()) << k.name;
    }
  }
}

TEST(Slices, EachKindThrowsItsPieces) {
  struct Pieces {
    const char* kind;
    std::function<int(PlayWorld&)> count;
    int expected;
  };
  auto copies = [](const char* name) { return [name](PlayWorld& w) { return int(Copies(w, name).size()); }; };
  const Pieces cases[] = {
      {"Choco", [](PlayWorld&) { return ActiveMembers<ChocoPoolManager>(); }, 5},
      {"Waffle", [](PlayWorld&) { return ActiveMembers<WafflePoolManager>(); }, 4},
      {"Kinder", copies("KinderParticle"), 12},
      {"Oreo", copies("ChupaParticle"), 10},
      {"Lollipop", copies("ChupaParticle"), 5},
      {"Chupa", copies("ChupaParticle"), 8},
      {"Nut", copies("NutPart"), 1},
  };
  for (const Pieces& p : cases) {
    // The result is used without a check, so each kind named above must have a row in kKinds.
    const SliceKind& k = *std::find_if(std::begin(kKinds), std::end(kKinds),
                                       [&](const SliceKind& s) { return std::string(s.name) == p.kind; });
    PlayWorld w;
    w.Start();
    // Only the difference is compared, so objects of the same name that were there before the cut
    // don't count.
    int before = p.count(w);
    GameObject& slice = MakeSlice(w, k);
    Cut(w, slice);
    EXPECT_EQ(p.count(w) - before, p.expected) << p.kind;
    w.Run(1.45f);
    // Crumbs and waffle pieces are pool members and not copies, so they are left out of this
    // check.
    if (std::string(p.kind) != "Choco" && std::string(p.kind) != "Waffle") {
      EXPECT_EQ(p.count(w), before) << p.kind << " copies are gone after 1.4 s";
    }
  }
}

// The x velocity of the pieces a cut throws, one physics step later, from a fixed draw.
std::vector<float> PieceSpeeds(int level, const SliceKind& k) {
  PlayWorld w({{"Level", level}});
  w.Start();
  GameObject& slice = MakeSlice(w, k);
  // Seeded right before the cut, after the start and the slice have made their own draws. Both
  // levels then throw the same pieces in the same order, and piece i of one can be compared with
  // piece i of the other.
  w.world->random().Seed(99);
  Cut(w, slice);
  // A single fixed step keeps the time for collisions and other forces to change the velocities as
  // short as possible.
  w.world->Tick(w.world->fixedDeltaTime());
  std::vector<float> speeds;
  if (!k.slice) {
    for (const Ref<GameObject>& m : ChocoPoolManager::Slots().members)
      if (m && m->activeSelf()) speeds.push_back(m->GetComponent<Rigidbody>()->velocity.x);
  } else {
    // A copy holds several possible pieces as children, and only the active ones are thrown.
    for (GameObject* copy : Copies(w, "ChupaParticle"))
      for (std::size_t i = 0; i < copy->childCount(); ++i)
        if (copy->GetChild(i)->activeSelf()) speeds.push_back(copy->GetChild(i)->GetComponent<Rigidbody>()->velocity.x);
  }
  return speeds;
}

TEST(Slices, PiecesFlyHarderOnHigherLevels) {
  struct Case {
    const SliceKind& kind;
    float gain;
  };
  // The two kinds cover both sources of pieces, the crumb pool and fresh copies, each with its own
  // gain per level.
  for (Case k : {Case{kKinds[0], 0.007f}, Case{kKinds[6], 0.01f}}) {
    std::vector<float> base = PieceSpeeds(1, k.kind);
    std::vector<float> high = PieceSpeeds(100, k.kind);
    ASSERT_EQ(base.size(), high.size());
    ASSERT_FALSE(base.empty());
    // 1.7x and 2x the base of level 0. Pieces thrown together may touch in their first step, so
    // the typical piece is compared.
    float expected = (1 + 100 * k.gain) / (1 + k.gain);
    std::vector<float> ratios;
    for (std::size_t i = 0; i < base.size(); ++i) ratios.push_back(high[i] / base[i]);
    // Finds the median without a full sort: of five crumbs it is the ratio at index 2, so two
    // pieces knocked off course can't move the result far.
    std::nth_element(ratios.begin(), ratios.begin() + long(ratios.size() / 2), ratios.end());
    EXPECT_NEAR(ratios[ratios.size() / 2], expected, 0.02f * expected);
  }
}

TEST(Slices, LollipopAndOreoPiecesTakeTheirColours) {
  struct Case {
    const SliceKind& kind;
    std::map<std::pair<int, int>, int> counts;  // (r, g) × 1000 → pieces
  };
  // The counts add up to 5 for the lollipop and 10 for the oreo, the same as the copies each
  // throws, so a copy shows one piece.
  const Case cases[] = {
      {kKinds[5], {{{710, 180}, 3}, {{940, 940}, 2}}},
      {kKinds[4], {{{940, 940}, 2}, {{294, 125}, 8}}},
  };
  for (const Case& k : cases) {
    PlayWorld w;
    w.Start();
    Cut(w, MakeSlice(w, k.kind));
    std::map<std::pair<int, int>, int> counts;
    PropertyBlock block;
    for (GameObject* copy : Copies(w, "ChupaParticle"))
      for (std::size_t i = 0; i < copy->childCount(); ++i) {
        if (!copy->GetChild(i)->activeSelf()) continue;
        copy->GetChild(i)->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
        Color c = block.GetColor("_Color");
        // Rounding to thousandths gives whole numbers as keys, as floats such as 0.71 would not
        // compare reliably.
        counts[{int(std::lround(c.r * 1000)), int(std::lround(c.g * 1000))}]++;
      }
    EXPECT_EQ(counts, k.counts) << k.kind.name;
  }
}

TEST(Slices, OtherCollidersCutNothing) {
  PlayWorld w;
  w.Start();
  ControllerScript& c = w.controller();
  // A Kinder slice cut by the blade would add 5 and throw 12 copies, so a wrong reaction would
  // show in both checks.
  GameObject& slice = MakeSlice(w, kKinds[3]);
  GameObject& stranger = w.world->CreateObject("Crumb");
  auto& box = stranger.AddComponent<BoxCollider>();
  int score = c.currentScore;
  for (auto& component : slice.components())
    if (component->Class().name.find("SliceScript") != std::string::npos) component->OnTriggerEnter(box);
  EXPECT_EQ(c.currentScore, score);
  EXPECT_TRUE(Copies(w, "KinderParticle").empty());
}

}  // namespace
}  // namespace sb::test
