// Cuts, score and progress, the finish bag, and the feedback of cutting, in the authored scene.
#include <gtest/gtest.h>

#include "course/SlicesPoolManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UIScript.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

float BarWidth(PlayWorld& w) { return w.controller().progressRect->size.x; }
// The full width is the one recorded in the preferences, so the expected widths follow the scene
// rather than a fixed number.
float FullWidth(PlayWorld& w) { return w.prefs->GetFloat("ProgressWidth"); }

struct ProgressCase {
  // A cut of `value` is made with `before` of `length` already filled; `after` is the expected
  // fill and `bag` tells whether that cut places the finish bag.
  float length, before;
  int value;
  float after;
  bool bag;
};

TEST(CutProgress, FillsTheBarThenPlacesTheBagWithTheNextCut) {
  const ProgressCase cases[] = {
      {120, 119, 1, 120, false},  // the 120th cut fills the bar
      {120, 120, 1, 120, true},   // the 121st places the bag
      {10, 8, 5, 10, false},      // a 5 with 2 left fills exactly
  };
  for (const ProgressCase& k : cases) {
    PlayWorld w;
    w.Start();
    ControllerScript& c = w.controller();
    c.lengthOfLevel = k.length;
    c.currentLength = k.before;
    int score = c.currentScore;
    float speed = c.GetKnifeSpeed();
    Vec3 top = c.course.objectList.back()->transform().position();
    c.CutChocoSlice(k.value);
    EXPECT_EQ(c.currentLength, k.after) << k.before;
    EXPECT_EQ(c.currentScore, score + k.value);
    EXPECT_EQ(c.isFinish, k.bag);
    if (!k.bag) {
      EXPECT_FLOAT_EQ(BarWidth(w), k.after / k.length * FullWidth(w));
      continue;
    }
    ASSERT_TRUE(c.finish);
    EXPECT_EQ(c.course.objectList.back(), c.finish);
    EXPECT_EQ(c.finish->transform().position(), top + Vec3(0, 14, 3));
    EXPECT_FLOAT_EQ(c.GetKnifeSpeed(), speed * 1.4f);
    EXPECT_TRUE(!c.course.creator || c.course.creator->destroyed()) << "the course grows no further";
    // Later cuts count score only.
    std::size_t entries = c.course.objectList.size();
    Ref<GameObject> bag = c.finish;
    float width = BarWidth(w);
    c.CutChocoSlice(2);
    EXPECT_EQ(c.currentScore, score + k.value + 2);
    EXPECT_EQ(c.course.objectList.size(), entries);
    EXPECT_EQ(c.finish, bag);
    EXPECT_EQ(BarWidth(w), width);
  }
}

// Menu cuts are for show: no progress, and no score for the next run or the high score.
TEST(CutProgress, MenuCutsAfterTheLastLevelCountNothing) {
  PlayWorld w({{"Level", 301}});
  w.Hold();  // past the last level a press starts nothing
  w.Run(0.5f);
  ControllerScript& c = w.controller();
  ASSERT_FALSE(c.isGame);
  for (int i = 0; i < 1000; ++i) c.CutChocoSlice(1);
  w.Run(1.f);
  EXPECT_EQ(c.currentLength, 0);
  EXPECT_FALSE(c.isFinish);
  EXPECT_FALSE(c.finish);
  EXPECT_EQ(BarWidth(w), 0);
  EXPECT_EQ(w.prefs->GetInt("Level"), 301);
  EXPECT_EQ(c.currentScore, 0);
  EXPECT_EQ(c.scoreText->text, "0");
}

TEST(ScorePulse, TwoQuickCutsEndOnTheNewScoreAtNormalSize) {
  PlayWorld w;
  w.Start();
  ControllerScript& c = w.controller();
  GameObject& text = c.scoreText->gameObject();
  c.CutChocoSlice(1);
  w.Run(0.1f);
  c.CutChocoSlice(4);
  w.Run(0.1f);
  EXPECT_GT(text.transform().localScale().x, 1.1f) << "growing";
  EXPECT_EQ(c.scoreText->text, "0") << "the number changes only 0.24 s after a cut";
  // Now 0.3 s after the first cut and 0.2 s after the second, only the first refresh is due. It
  // writes the score of that moment, 1 + 4 = 5, not the 1 it was started for.
  w.Run(0.1f);
  EXPECT_EQ(c.scoreText->text, "5");
  w.Run(0.5f);
  EXPECT_EQ(c.scoreText->text, "5");
  EXPECT_NEAR(text.transform().localScale().x, 1.f, 0.02f);
}

// ---------------------------------------------------------------------------------------------
// Cut sounds and taps.

struct VibroCase {
  const char* marker;
  HapticKind tap;
  // A pointer to member, because the table is built before any world exists; it is applied to each
  // case's own controller below.
  std::vector<AudioClipPtr> ControllerScript::*sounds;
};

TEST(VibroSound, EachMarkerGivesItsTapAndItsKindsSound) {
  const VibroCase cases[] = {
      {"Choco", HapticKind::LightTap, &ControllerScript::chocoCutSounds},
      {"Marm", HapticKind::LightTap, &ControllerScript::marmCutSounds},
      {"Oreo", HapticKind::LightTap, &ControllerScript::waffleCutSounds},
      {"Waffle", HapticKind::MediumTap, &ControllerScript::waffleCutSounds},
      {"Kinder", HapticKind::LightTap, &ControllerScript::kinderCutSounds},
      {"Lollipop", HapticKind::MediumTap, &ControllerScript::chupaCutSounds},
      {"Chupa", HapticKind::MediumTap, &ControllerScript::chupaCutSounds},
  };
  for (const VibroCase& k : cases) {
    PlayWorld w({{"Vibrate", 1}});
    w.Start();
    ControllerScript& c = w.controller();
    // Drops the sounds of the level start, so the counts below cover this call alone.
    w.audio->Clear();
    c.CallVibroSound(k.marker, 1);
    ASSERT_EQ(w.haptics->records().size(), 1u) << k.marker;
    EXPECT_EQ(w.haptics->records()[0].kind, k.tap) << k.marker;
    ASSERT_EQ(w.audio->played().size(), 1u) << k.marker;
    // The second argument of the call is the index into the kind's sounds, so 1 picks the second
    // clip.
    EXPECT_EQ(w.audio->played()[0].clip, (c.*k.sounds)[1]->name()) << k.marker;
    w.Run(0.45f);
    ASSERT_EQ(w.audio->played().size(), 2u) << "the falling sound";
    EXPECT_EQ(w.audio->played()[1].clip, c.fallingSound->name());
    EXPECT_FLOAT_EQ(w.audio->played()[1].volume, 0.02f);
  }
}

TEST(VibroSound, SwitchesOffForTheLevelSilenceOrStillTheirPart) {
  struct Case {
    int music, vibrate;
    std::size_t sounds, taps;
  };
  // With music on there are two sounds, the cut and the later fall. The preferences are set before
  // Start because the level works from copies made when it begins.
  for (Case k : {Case{0, 1, 0, 1}, Case{1, 0, 2, 0}}) {
    PlayWorld w({{"Music", k.music}, {"Vibrate", k.vibrate}});
    w.Start();
    w.audio->Clear();
    w.controller().CallVibroSound("Choco", 0);
    w.Run(0.5f);
    EXPECT_EQ(w.audio->played().size(), k.sounds) << "music " << k.music;
    EXPECT_EQ(w.haptics->records().size(), k.taps) << "vibrate " << k.vibrate;
  }
}

TEST(VibroSound, MarkersMetEveryFifthOfASecondTapAtTheFirstAndTheFourth) {
  PlayWorld w({{"Vibrate", 1}});
  w.Start();
  std::vector<std::size_t> taps;
  for (int i = 0; i < 5; ++i) {
    w.controller().CallVibroSound("Choco", 0);
    // Read before time moves on: the calls come at 0, 0.2, 0.4, 0.6 and 0.8 s, and the tap at 0
    // holds back those at 0.2 and 0.4. The one at 0.6 taps again and holds back 0.8.
    taps.push_back(w.haptics->records().size());
    w.Run(0.2f);
  }
  EXPECT_EQ(taps, (std::vector<std::size_t>{1, 1, 1, 2, 2}));
}

TEST(VibroSound, UnknownMarkerOnlyFalls) {
  PlayWorld w({{"Vibrate", 1}});
  w.Start();
  w.audio->Clear();
  w.controller().CallVibroSound("Cake", 0);
  EXPECT_TRUE(w.haptics->records().empty());
  EXPECT_TRUE(w.audio->played().empty());
  w.Run(0.45f);
  EXPECT_EQ(w.audio->played().size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Clean cuts.

TEST(CleanCut, InnerRowsRaiseThePitchAndAClearFinalCelebrates) {
  PlayWorld w;
  w.Start();
  ControllerScript& c = w.controller();
  c.MidCut();
  EXPECT_EQ(c.brightHolder, 0) << "no stroke has started";
  c.FirstCut();
  // Each inner row adds 0.02 to the tint and 0.01 to the pitch, so three give 0.06 and 1.03. The
  // early MidCut above must not count.
  for (int i = 0; i < 3; ++i) c.MidCut();
  EXPECT_FLOAT_EQ(c.brightHolder, 0.06f);
  EXPECT_FLOAT_EQ(c.audio->pitch, 1.03f);
  c.FinalCut(true);
  EXPECT_FALSE(c.startToCut);
  EXPECT_EQ(c.brightHolder, 0);
  EXPECT_TRUE(c.clearParticle1->activeSelf() && c.clearParticle2->activeSelf());
  w.Run(0.4f);
  Text& praise = *UIScript::Instance()->perfectText;
  EXPECT_GT(praise.color.a, 0.3f) << "the praise fades in";
  EXPECT_FLOAT_EQ(c.audio->pitch, 1.03f);
  w.Run(0.2f);
  EXPECT_FLOAT_EQ(c.audio->pitch, 1.f) << "back 0.5 s after the final cut";
  w.Run(1.f);
  EXPECT_LT(praise.color.a, 0.05f) << "and fades out again";
}

TEST(CleanCut, LeavingTheLevelMidStrokeResetsTheTintAndPitch) {
  PlayWorld w;
  w.Start();
  ControllerScript& c = w.controller();
  c.FirstCut();
  c.MidCut();
  c.MidCut();
  // No time passes before the checks: clearing must reset the pitch itself, not leave it to the
  // delayed reset that follows a final cut.
  c.ClearLevel();
  EXPECT_FALSE(c.startToCut);
  EXPECT_EQ(c.brightHolder, 0);
  EXPECT_FLOAT_EQ(c.audio->pitch, 1.f);
}

// ---------------------------------------------------------------------------------------------
// Long runs.

TEST(CutProgress, ALongChocolateRunKeepsItsLateBarsWhole) {
  // From level 64 a level holds more chocolate than the slice pool: cut slices must give their
  // slots back or later bars come out with pieces missing.
  PlayWorld w({{"Level", 100}});
  w.Start();
  ControllerScript& c = w.controller();
  c.sparksCount = 1 << 20;  // walls only spark
  // A bar this long does not fill during the run, so no bag is placed and the course keeps
  // growing.
  c.lengthOfLevel = 1e9f;
  w.Hold();
  std::size_t mostInUse = 0;
  for (int second = 0; second < 90; ++second) {
    w.Run(1.f);
    std::size_t inUse = 0;
    for (bool used : SlicesPoolManager::use()) inUse += used;
    mostInUse = std::max(mostInUse, inUse);
  }
  // Guards the pool check: a knife that got nowhere would put little demand on the pool and pass
  // for the wrong reason.
  EXPECT_GT(c.currentScore, 300) << "the knife cut its way up";
  EXPECT_LT(mostInUse, std::size_t(SlicesPoolManager::kSize));
}

}  // namespace
}  // namespace sb::test
