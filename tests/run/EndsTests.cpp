// Wall touches, the crash and the finish, in the authored scene, timed by the world's clock.
#include <gtest/gtest.h>

#include "course/FinishScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

// Counts only the 100 ms vibrations of walls and crashes, so the light and medium taps of cutting
// stay out.
std::size_t Vibrations(PlayWorld& w) {
  std::size_t n = 0;
  for (const HapticRecord& r : w.haptics->records()) n += r.kind == HapticKind::Vibration && r.milliseconds == 100;
  return n;
}

std::size_t Played(PlayWorld& w, const AudioClipPtr& clip) {
  std::size_t n = 0;
  for (const PlayedSound& s : w.audio->played()) n += s.clip == clip->name();
  return n;
}

std::size_t Events(PlayWorld& w, const char* status) {
  std::size_t n = 0;
  for (const AnalyticsRecord& e : w.analytics->events())
    n += e.kind == AnalyticsRecord::Kind::Progression && ProgressionStatusName(e.status) == status;
  return n;
}

// The wall type doubles as the child index of its effect. It must name an existing child, since
// the result is dereferenced.
GameObject& Sparks(ControllerScript& c, int wallType) {
  return *c.knifeScript->SparkParticle->GetChild(std::size_t(wallType));
}

TEST(Walls, TheFirstTouchSparksTheSecondWrecks) {
  PlayWorld w({{"Vibrate", 1}, {"Multiplier", 4}});
  w.Start();
  ControllerScript& c = w.controller();
  c.MakeSparks(2);
  EXPECT_TRUE(Sparks(c, 2).activeSelf());
  EXPECT_EQ(Vibrations(w), 1u);
  EXPECT_EQ(Played(w, c.woodWallSound), 1u);
  EXPECT_EQ(c.crashes, 0);
  w.Run(1.1f);
  EXPECT_FALSE(Sparks(c, 2).activeSelf()) << "sparks show for 1 s";

  c.MakeSparks(0);  // another wall
  EXPECT_EQ(c.crashes, 1);
  EXPECT_EQ(Played(w, c.brickWallSound), 2u) << "once for the touch, once for the crash";
  EXPECT_EQ(Vibrations(w), 3u);
  EXPECT_EQ(Events(w, "fail"), 1u);
  EXPECT_EQ(w.prefs->GetInt("Multiplier"), 0);
  EXPECT_TRUE(!c.course.creator || c.course.creator->destroyed()) << "the course grows no further";
}

// The knife model's edge as drawn: its override colour, or none.
bool EdgeTinted(ControllerScript& c) {
  GameObject& holder = *c.knifeChild;
  for (std::size_t i = 0; i < holder.childCount(); ++i) {
    GameObject& model = *holder.GetChild(i);
    if (!model.activeSelf()) continue;
    for (std::size_t j = 0; j < model.childCount(); ++j)
      if (model.GetChild(j)->name() == "Edge")
        return model.GetChild(j)->GetComponent<MeshRenderer>()->HasPropertyBlock();
  }
  ADD_FAILURE() << "no active model with an edge";
  return false;
}

bool MarkShown(PlayWorld& w) { return w.Find("Canvas/OneHitMark")->activeInHierarchy(); }

TEST(OneHitLeft, TheFreeTouchDamagesTheKnifeUntilTheNextLevel) {
  PlayWorld w;
  w.Start();
  ControllerScript& c = w.controller();
  EXPECT_FALSE(c.oneHitLeft);
  EXPECT_FALSE(MarkShown(w));
  EXPECT_FALSE(EdgeTinted(c));
  c.MakeSparks(1);
  EXPECT_TRUE(c.oneHitLeft);
  EXPECT_TRUE(MarkShown(w));
  EXPECT_TRUE(EdgeTinted(c));
  GameObject& flash = *w.Find("Canvas/DamageFlash");
  EXPECT_TRUE(flash.activeSelf());
  w.Run(0.5f);
  EXPECT_FALSE(flash.activeSelf()) << "one short flash";
  EXPECT_TRUE(MarkShown(w)) << "the mark stays for the rest of the level";
  EXPECT_TRUE(EdgeTinted(c));

  c.SetSettingsOfLevel(2);  // the next level's start
  EXPECT_FALSE(c.oneHitLeft);
  EXPECT_FALSE(MarkShown(w));
  EXPECT_FALSE(EdgeTinted(c));
  EXPECT_EQ(c.crashes, 0);
}

TEST(OneHitLeft, TheLevelsEndEndsIt) {
  for (bool crash : {true, false}) {
    PlayWorld w;
    w.Start();
    ControllerScript& c = w.controller();
    c.MakeSparks(0);
    if (crash)
      c.MakeSparks(0);
    else
      c.GoToFinish();
    EXPECT_EQ(c.crashes, crash ? 1 : 0);
    EXPECT_FALSE(c.oneHitLeft) << crash;
    EXPECT_FALSE(MarkShown(w)) << crash;
    EXPECT_FALSE(w.Find("Canvas/DamageFlash")->activeSelf()) << crash;
  }
}

struct FlashCase {
  int reducedMotion;
  float peak;
};
class DamageFlash : public ::testing::TestWithParam<FlashCase> {};

TEST_P(DamageFlash, IsFainterWithReducedMotion) {
  PlayWorld w({{"ReducedMotion", GetParam().reducedMotion}});
  w.Start();
  w.controller().MakeSparks(2);
  // The fade has taken its first step inside the call.
  EXPECT_NEAR(w.Find("Canvas/DamageFlash")->GetComponent<UiImage>()->color.a, GetParam().peak, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Peaks, DamageFlash, ::testing::Values(FlashCase{0, 0.35f}, FlashCase{1, 0.12f}));

TEST(Walls, TouchesFollowTheLevelsCopiesTheCrashTheStoreNow) {
  PlayWorld w({{"Vibrate", 1}, {"Music", 1}});
  w.Start();
  // Changed after the level began, so the two sources disagree: the level's copies still say on,
  // the store says off. Touches that read the store would give 0 sounds, and a crash that used the
  // copies would give 3.
  w.prefs->SetInt("Music", 0);
  w.prefs->SetInt("Vibrate", 0);
  ControllerScript& c = w.controller();
  c.MakeSparks(1);
  c.MakeSparks(1);
  EXPECT_EQ(Played(w, c.rockWallSound), 2u) << "both touches sound, the crash does not";
  EXPECT_EQ(Vibrations(w), 2u);
}

TEST(Crash, TheKnifeDropsAndGoesWhileTheScoreMovesToTheScreen) {
  PlayWorld w;
  w.Start();
  ControllerScript& c = w.controller();
  c.currentScore = 40;
  c.scoreText->text = "40";
  c.CutChocoSlice(1);  // its refresh is still pending at the crash
  float y = w.KnifeY();
  c.BreakePlayer(0);
  EXPECT_EQ(c.currentScore, 0);
  EXPECT_EQ(c.lastEnd.score, 41);
  EXPECT_STREQ(c.lastEnd.how, "crash");
  EXPECT_TRUE(c.breakeParticle->activeSelf());
  w.Run(0.3f);
  EXPECT_EQ(c.scoreText->text, "40") << "a late refresh does not write over the crashed score";
  w.Run(1.15f);
  EXPECT_NEAR(c.scoreText->transform().localScale().x, 1.f, 0.011f) << "the cut's pulse shrinks back all the same";
  ASSERT_TRUE(c.knife);
  EXPECT_NEAR(w.KnifeY(), y - 5, 0.3f);
  EXPECT_EQ(c.knife->transform().position().x, 0);
  w.Run(0.1f);
  EXPECT_FALSE(c.knife) << "destroyed at 1.5 s";
  w.Run(1.5f);
  EXPECT_FALSE(c.breakeParticle->activeSelf()) << "debris off at 3 s";
}

// The reward container with `count` details tagged in order.
void AuthorDetails(PlayWorld& w, int count) {
  GameObject& details = *w.controller().discoverObject->GetChild(0);
  // Counting up over the live child count works because Destroy only marks the children; they
  // leave the container with the frame below.
  for (std::size_t i = 0; i < details.childCount(); ++i) w.world->Destroy(*details.GetChild(i));
  w.Frame();  // destruction takes effect at the end of the frame
  const char* tags[] = {"OpenWaffle", "OpenKnife", "OpenKinder"};
  for (int i = 0; i < count; ++i) w.world->CreateObject(std::to_string(i), &details).SetTag(tags[i % 3]);
}

void PlaceBag(PlayWorld& w) {
  ControllerScript& c = w.controller();
  // A full bar plus one cut is what makes the controller place the bag. A failed ASSERT leaves
  // only this helper, not the test that called it.
  c.currentLength = c.lengthOfLevel;
  c.CutChocoSlice(1);
  ASSERT_TRUE(c.finish);
}

TEST(Finish, TheKnifeFliesIntoTheBagAndTheRewardGrowsBesideIt) {
  PlayWorld w({{"Multiplier", 2}, {"CurrentOpen", 2}});
  w.Start();
  AuthorDetails(w, 3);
  ControllerScript& c = w.controller();
  PlaceBag(w);
  c.MakeSparks(1);  // a wall touch just before the bag
  w.audio->Clear();
  c.finish->GetComponent<FinishScript>()->OnTriggerEnter(*c.knifeChild->GetComponent<BoxCollider>());
  c.finish->GetComponent<FinishScript>()->OnTriggerEnter(*c.knifeChild->GetComponent<BoxCollider>());
  EXPECT_EQ(w.prefs->GetInt("Multiplier"), 3) << "once per bag";
  EXPECT_EQ(Events(w, "complete"), 1u);
  EXPECT_FALSE(c.knifeScript->isMove);
  EXPECT_EQ(Played(w, c.flyingKnifeSound), 1u);
  w.Run(0.4f);
  EXPECT_TRUE(Sparks(c, 1).activeSelf());
  EXPECT_EQ(Played(w, c.nojnaSound), 0u);
  w.Run(0.1f);
  // Left alone, the sparks would show for 1 s, so finding them out at 0.5 s proves that the finish
  // ended them early.
  EXPECT_FALSE(Sparks(c, 1).activeSelf()) << "the raised blade puts the sparks out";
  EXPECT_EQ(Played(w, c.nojnaSound), 1u);
  EXPECT_FALSE(c.discoverObject->activeSelf());
  w.Run(0.45f);
  GameObject& details = *c.discoverObject->GetChild(0);
  ASSERT_TRUE(c.discoverObject->activeSelf());
  EXPECT_TRUE(details.GetChild(1)->activeSelf()) << "\"CurrentOpen\" 2 shows the second detail";
  EXPECT_FALSE(details.GetChild(0)->activeSelf());
  EXPECT_LT(c.discoverObject->transform().localScale().x, 0.3f) << "growing from 0";
  EXPECT_TRUE(c.finishParticle->activeSelf());
  w.Run(1.2f);
  EXPECT_NEAR(c.discoverObject->transform().localScale().x, 1.f, 0.02f);
  w.Run(2.f);
  EXPECT_FALSE(c.finishParticle->activeSelf()) << "off at 3.9 s";

  c.HideDiscoverObject();
  // The bar empties at once, before any time runs, while the reward takes up to 0.4 s to shrink.
  EXPECT_EQ(c.progressRect->size.x, 0);
  w.Run(0.4f);
  EXPECT_NEAR(c.discoverObject->transform().localScale().x, 0.f, 0.02f);
}

// Held or with tap-to-toggle, the blade comes up in the bag and a wall's sparks go out.
TEST(Finish, TheBladeIsRaisedInTheBagInEitherMode) {
  for (int toggle : {0, 1}) {
    SCOPED_TRACE(toggle ? "tap to toggle" : "held");
    PlayWorld w({{"TapToggle", toggle}});
    w.Start();
    ControllerScript& c = w.controller();
    if (!toggle) {  // tapping, the start tap has left the blade down already
      w.Hold();
      w.Frame();
    }
    ASSERT_TRUE(c.bladeLowered);
    PlaceBag(w);
    c.MakeSparks(1);
    c.GoToFinish();
    w.Run(0.5f);
    EXPECT_FALSE(c.bladeLowered);
    EXPECT_FALSE(Sparks(c, 1).activeSelf());
    w.Run(0.3f);
    EXPECT_NEAR(c.knifeChild->transform().localPosition().z, 0.f, 1e-3f) << "back at depth 0";
  }
}

TEST(Finish, NoDetailIsShownOutsideTheContainer) {
  for (int open : {0, -3, 4}) {
    PlayWorld w;
    w.Start();
    w.prefs->SetInt("CurrentOpen", open);  // after the launch, which repairs a value below 1
    AuthorDetails(w, 3);
    ControllerScript& c = w.controller();
    PlaceBag(w);
    c.GoToFinish();
    w.Run(1.f);
    GameObject& details = *c.discoverObject->GetChild(0);
    for (std::size_t i = 0; i < details.childCount(); ++i) EXPECT_FALSE(details.GetChild(i)->activeSelf()) << open;
  }
}

// ---------------------------------------------------------------------------------------------
// Whole levels through the play area, as a player plays them.

// Holds over sweets and lets go while a wall is near the blade; or holds through everything; or
// plays carefully with tap-to-toggle on, a tap (press and release in one frame) at each change.
enum class Play { Careful, HoldAll, CarefulTapping };

ControllerScript::LevelEnd PlayLevel(PlayWorld& w, Play how, float seconds = 240) {
  ControllerScript& c = w.controller();
  w.Start();
  const int ends = c.crashes + c.finishes;
  bool held = c.bladeLowered;  // a tapping player's start tap left the blade down
  for (int frame = 0; frame < int(seconds / GameWorld::kFrame) && c.crashes + c.finishes == ends; ++frame) {
    bool wallNear = false;
    for (const Ref<GameObject>& o : c.course.objectList) {
      if (!o || o->name() != "Wall") continue;
      float dy = o->transform().position().y - w.KnifeY();
      wallNear |= dy > -3.5f && dy < 4.f + c.GetKnifeSpeed() * 0.3f;
    }
    bool hold = how == Play::HoldAll || !wallNear;
    if (hold != held && how == Play::CarefulTapping) {
      w.Hold();
      w.Lift();
    } else if (hold != held) {
      hold ? w.Hold() : w.Lift();
    }
    held = hold;
    w.Frame();
    if (getenv("SB_DEBUG_PLAY") && frame % 35 == 0)
      printf("t=%d y=%.1f speed=%.1f len=%.0f/%.0f score=%d finish=%d sparks=%d held=%d\n", frame / 35, w.KnifeY(),
             c.GetKnifeSpeed(), c.currentLength, c.lengthOfLevel, c.currentScore, c.isFinish, c.sparksCount, held);
  }
  return c.lastEnd;
}

TEST(WholeLevel, ACarefulPlayerFinishesLevelOneAndAGreedyOneCrashes) {
  for (uint64_t seed : {1u, 2u}) {
    PlayWorld careful({}, seed);
    ControllerScript::LevelEnd end = PlayLevel(careful, Play::Careful);
    EXPECT_STREQ(end.how, "finish") << "seed " << seed;
    EXPECT_EQ(end.level, 1);
    EXPECT_GT(end.score, 100);

    PlayWorld greedy({}, seed);
    end = PlayLevel(greedy, Play::HoldAll);
    EXPECT_STREQ(end.how, "crash") << "seed " << seed;
  }
}

TEST(WholeLevel, TappingAtTheSlowestSpeedAPlayerFinishesAndTheLevelCountsAsAnyOther) {
  PlayWorld w({{"TapToggle", 1}, {"GameSpeed", 70}});
  // The longer limit allows for the slower pace: 240 s at speed 70 becomes about 343 s.
  ControllerScript::LevelEnd end = PlayLevel(w, Play::CarefulTapping, 400);
  EXPECT_STREQ(end.how, "finish");
  EXPECT_EQ(end.level, 1);
  EXPECT_GT(end.score, 100);
  EXPECT_EQ(w.prefs->GetInt("Multiplier"), 1) << "the win streak grows";
  EXPECT_EQ(Events(w, "complete"), 1u);
  EXPECT_EQ(w.world->timeScale(), 1.f) << "the finish sequence and its screens run at the usual pace";
}

TEST(WholeLevel, ThreeFinishedLevelsClaimTheFirstDetail) {
  PlayWorld w({}, 3);
  for (int level = 1; level <= 3; ++level) {
    ControllerScript::LevelEnd end = PlayLevel(w, Play::Careful);
    ASSERT_STREQ(end.how, "finish") << "level " << level;
    w.Run(2.6f);  // the knife lands, the finish screen opens and its claim button comes in
    w.Press("Canvas/ClaimButton");
    w.Frame();
    w.Release("Canvas/ClaimButton");
    w.Run(3.f);  // the waffle's reveal, then the way back to the menu
  }
  EXPECT_EQ(w.prefs->GetInt("Level"), 4);
  EXPECT_EQ(w.prefs->GetInt("Waffle"), 1);
  EXPECT_EQ(w.prefs->GetInt("CurrentOpen"), 2);
  EXPECT_EQ(w.prefs->GetInt("LastOpenLevelNumber"), 3);
  EXPECT_EQ(w.prefs->GetInt("Multiplier"), 3);
  EXPECT_EQ(w.prefs->GetInt("Interstitial"), 2);
}

}  // namespace
}  // namespace sb::test
