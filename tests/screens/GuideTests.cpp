// The first-walls guide over the real scene: when its cue shows against the blade's real rise, how
// it is learned and stays learned, and the note after a first wall touch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/ui/Text.h"
#include "screens/GuideScript.h"
#include "state/PlayerState.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

GuideScript& Guide() { return *GuideScript::Instance(); }

GameObject* FirstWall(ControllerScript& c) {
  for (const Ref<GameObject>& o : c.course.objectList)
    if (o && o->name() == "Wall") return o.get();
  return nullptr;
}

// Level 1 with the blade held from the tap that starts it, lifted once the knife has climbed to
// `liftAt`: where the cue first showed and whether the first wall was touched.
struct Approach {
  float wallBottom = 0, speed = 0;
  float cueAt = NAN;
  bool touched = false;
};

Approach HoldThenLift(uint64_t seed, float liftAt) {
  PlayWorld w({}, seed);
  ControllerScript& c = w.controller();
  w.Hold();
  w.Frame();
  Approach a;
  GameObject* wall = FirstWall(c);
  if (!wall) return a;
  float half = wall->transform().localScale().y * 0.5f;
  a.wallBottom = wall->transform().position().y - half;
  float top = a.wallBottom + 2 * half;
  a.speed = c.GetKnifeSpeed();
  bool lifted = false;
  for (int frame = 0; frame < 35 * 30 && w.KnifeY() < top + 1 && !c.isCrashed; ++frame) {
    if (std::isnan(a.cueAt) && Guide().cueShown()) a.cueAt = w.KnifeY();
    if (!lifted && w.KnifeY() >= liftAt) {
      w.Lift();
      lifted = true;
    }
    w.Frame();
  }
  a.touched = c.sparksCount != 1;
  return a;
}

TEST(Guide, TheCueShowsAReactionBeforeTheLastLiftThatClearsTheWall) {
  for (uint64_t seed : {1u, 3u}) {
    Approach held = HoldThenLift(seed, 1e9f);
    ASSERT_TRUE(held.touched) << "seed " << seed << ": held, the blade meets the first wall";
    ASSERT_FALSE(std::isnan(held.cueAt)) << "seed " << seed;
    // The last knife height at which a lift still clears it, found by halving.
    float touches = held.wallBottom, clears = held.wallBottom - 6;
    ASSERT_FALSE(HoldThenLift(seed, clears).touched);
    for (int i = 0; i < 7; ++i) {
      float mid = (touches + clears) / 2;
      (HoldThenLift(seed, mid).touched ? touches : clears) = mid;
    }
    // A lift at the guide's own last moment clears it, and the cue comes well before that.
    EXPECT_LE(GuideScript::LatestRelease(held.wallBottom, held.speed), clears) << "seed " << seed;
    EXPECT_LT(held.cueAt, clears - held.speed * 0.4f) << "seed " << seed << ": the cue leaves a player 0.4 s";
    EXPECT_FALSE(HoldThenLift(seed, held.cueAt + held.speed * GuideScript::kReaction).touched)
        << "seed " << seed << ": lifted a reaction after the cue";
  }
}

// Plays level 1 as a new player who heeds the cue: the blade down except while it shows.
void PlayByTheCue(PlayWorld& w, int frames) {
  ControllerScript& c = w.controller();
  bool down = false;
  for (int frame = 0; frame < frames && c.crashes + c.finishes == 0; ++frame) {
    bool want = !Guide().cueShown();
    if (want != down) {
      want ? w.Hold() : w.Lift();
      down = want;
    }
    w.Frame();
  }
}

// What a relaunch reads: the store as the last launch left it.
std::unique_ptr<PrefStore> Relaunch(const PrefStore& before) {
  return std::make_unique<MemoryPrefStore>(static_cast<const MemoryPrefStore&>(before));
}

TEST(Guide, LearnedAfterThreeWallsPassedCleanAndNeverShownAgainAfterARelaunch) {
  PlayWorld first({}, 3);
  ASSERT_EQ(first.prefs->GetInt("GuideLearned"), 0) << "a new player";
  first.Start();
  ControllerScript& c = first.controller();
  PlayByTheCue(first, 35 * 120);
  ASSERT_STREQ(c.lastEnd.how, "finish") << "heeding the cue gets a new player through level 1";
  EXPECT_GE(Guide().wallsPassed(), 3);
  EXPECT_EQ(first.prefs->GetInt("GuideLearned"), 1);

  PlayWorld again(Relaunch(*first.prefs), 3);
  ASSERT_EQ(again.prefs->GetInt("GuideLearned"), 1);
  again.prefs->SetInt("Level", 1);  // still in the first levels: only the stored flag keeps it off
  again.Hold();
  bool shown = false;
  for (int frame = 0; frame < 35 * 60 && again.controller().crashes == 0; ++frame) {
    again.Frame();
    shown = shown || Guide().cueShown() || Guide().noteShown();
  }
  EXPECT_EQ(again.controller().crashes, 1) << "held all the way, the knife broke";
  EXPECT_FALSE(shown);
}

TEST(Guide, ANoteSaysWhatTheFirstWallTouchMeantForAWhile) {
  PlayWorld w({}, 2);
  ControllerScript& c = w.controller();
  w.Hold();
  for (int frame = 0; frame < 35 * 60 && !c.oneHitLeft; ++frame) {
    EXPECT_FALSE(Guide().noteShown());
    w.Frame();
  }
  ASSERT_TRUE(c.oneHitLeft) << "held, the blade touched a wall";
  w.Lift();  // and keeps off the next one
  w.Frame();
  EXPECT_TRUE(Guide().noteShown());
  w.Run(GuideScript::kNoteSeconds - 0.2f);
  EXPECT_TRUE(Guide().noteShown());
  w.Run(0.4f);
  EXPECT_FALSE(Guide().noteShown());
}

// A tap on a raised blade lowers it: with taps that flip the blade the cue asks for a tap, and
// only while the blade is down.
TEST(Guide, WithTapsThatFlipTheBladeTheCueAsksForATapWhileTheBladeIsDown) {
  PlayWorld w({{"TapToggle", 1}}, 3);
  ControllerScript& c = w.controller();
  w.Click(PlayWorld::kPlayArea);  // starts the level, the blade goes down
  for (int frame = 0; frame < 35 * 30 && !Guide().cueShown(); ++frame) w.Frame();
  ASSERT_TRUE(Guide().cueShown());
  ASSERT_TRUE(c.bladeLowered);
  EXPECT_EQ(w.Find("Canvas/Guide/Cue/Label")->GetComponent<Text>()->text, "TAP TO LIFT!");
  w.Click(PlayWorld::kPlayArea);  // up
  EXPECT_FALSE(c.bladeLowered);
  EXPECT_FALSE(Guide().cueShown());
  EXPECT_TRUE(Guide().cueDue()) << "the wall is still ahead";
}

// The cue pops in; with reduced motion it is simply there.
TEST(Guide, TheCuePopsInExceptWithReducedMotion) {
  for (int reduced : {0, 1}) {
    PlayWorld w({{"ReducedMotion", reduced}}, 3);
    w.Hold();
    for (int frame = 0; frame < 35 * 30 && !Guide().cueShown(); ++frame) w.Frame();
    ASSERT_TRUE(Guide().cueShown());
    float scale = w.Find("Canvas/Guide/Cue")->transform().localScale().x;
    if (reduced)
      EXPECT_EQ(scale, 1.f);
    else
      EXPECT_LT(scale, 1.f);
    w.Run(0.3f);
    EXPECT_FLOAT_EQ(w.Find("Canvas/Guide/Cue")->transform().localScale().x, 1.f);
  }
}

TEST(Guide, APlayerPastTheFirstLevelsBeforeTheGuideHasLearnedIt) {
  PlayWorld w({{"Level", 5}});
  EXPECT_EQ(w.prefs->GetInt("GuideLearned"), 1);
  w.Hold();
  for (int frame = 0; frame < 35 * 20; ++frame) {
    w.Frame();
    ASSERT_FALSE(Guide().cueShown());
  }
}

}  // namespace
}  // namespace sb::test
