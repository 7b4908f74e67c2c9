// Leaving a run for the menu: the veil covers the course while it is cleared and rebuilt and lifts
// once the menu's course stands, whatever the player presses meanwhile; no screen is left half-faded.
#include <gtest/gtest.h>

#include "platform/ui/UiImage.h"
#include "screens/UIScript.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

using Screen = UIScript::Screen;

UIScript& Ui() { return *UIScript::Instance(); }
const UiImage& Veil() { return *Ui().screenVeil; }
bool VeilUp() { return Veil().gameObject().activeSelf() && Veil().color.a > 0.f; }
const UiImage& CrashBackdrop(const PlayWorld& w) {
  return *w.Find("Canvas/DeathContinueButton")->GetComponent<UiImage>();
}

void Crash(PlayWorld& w) {
  w.Start();
  w.controller().BreakePlayer(0);
  w.Run(1.7f);  // the crash screen takes a tap from 1.6 s
}

// Everything settled: the veil gone, the menu live with its course.
void ExpectSettled(const PlayWorld& w) {
  EXPECT_FALSE(Veil().gameObject().activeSelf());
  EXPECT_EQ(Veil().color.a, 0.f);
  EXPECT_FALSE(Ui().rebuildPending());
  EXPECT_TRUE(w.controller().knife);
}

TEST(Transition, TheCrashScreenCrossesIntoTheVeilWhichLiftsOnceTheCourseIsBuilt) {
  PlayWorld w;
  Crash(w);
  const float authored = CrashBackdrop(w).color.a;
  w.Click("Canvas/DeathContinueButton");
  w.Run(0.3f);
  // Crossing: the backdrop going, the veil coming, together about as dark as the backdrop was.
  EXPECT_LT(CrashBackdrop(w).color.a, authored);
  EXPECT_GT(Veil().color.a, 0.4f);
  w.Run(0.2f);  // the course is being rebuilt under it
  EXPECT_FALSE(w.Find("Canvas/DeathContinueButton")->activeSelf());
  EXPECT_NEAR(Veil().color.a, 0.75f, 0.02f);
  w.Run(0.6f);
  ExpectSettled(w);
  Crash(w);
  EXPECT_FLOAT_EQ(CrashBackdrop(w).color.a, authored) << "the next crash screen is as dark as ever";
}

TEST(Transition, QuickTapsDuringTheWayBackLeaveNothingHalfFaded) {
  PlayWorld w;
  Crash(w);
  // The crash screen tapped again and again, and the play area pressed as soon as it answers.
  for (int i = 0; i < 4; ++i) {
    w.Click("Canvas/DeathContinueButton");
    w.Click(PlayWorld::kPlayArea);
  }
  w.Run(0.2f);
  w.Click(PlayWorld::kPlayArea);  // the first tap the menu takes: a run starts under the lifting veil
  w.Run(1.f);
  EXPECT_EQ(Ui().screen(), Screen::Running);
  ExpectSettled(w);
}

TEST(Transition, ThePauseBackdropFadesInAndOutWithItsPanelAndStartsDarkNoMoreThanAuthored) {
  PlayWorld w;
  w.Start();
  const UiImage& backdrop = *w.Find("Canvas/PausePanel")->GetComponent<UiImage>();
  const float authored = backdrop.color.a;
  for (int pause = 0; pause < 2; ++pause) {
    w.Click("Canvas/PauseButton");
    EXPECT_LT(backdrop.color.a, authored) << pause << ": fading in, not there at once";
    w.Run(0.3f);
    EXPECT_NEAR(backdrop.color.a, authored, 0.01f) << pause;
    w.Click("Canvas/PauseButtonsPanel/ResumeButton");
    EXPECT_LT(backdrop.color.a, authored) << pause << ": fading out with the panel";
    w.Run(0.3f);
    EXPECT_FALSE(backdrop.gameObject().activeSelf()) << pause;
    EXPECT_EQ(Ui().screen(), Screen::Running);
  }
}

TEST(Transition, TheCrashScreensBackdropFadesIn) {
  PlayWorld w;
  w.Start();
  GameObject& crash = *w.Find("Canvas/DeathContinueButton");
  const float authored = CrashBackdrop(w).color.a;
  w.controller().BreakePlayer(0);
  for (int frame = 0; frame < 70 && !crash.activeSelf(); ++frame) w.Frame();
  ASSERT_TRUE(crash.activeSelf());
  EXPECT_LT(CrashBackdrop(w).color.a, authored);
  w.Run(0.3f);
  EXPECT_NEAR(CrashBackdrop(w).color.a, authored, 0.01f);
}

TEST(Transition, LeavingAPausedRunTakesThePauseBackdropsPlace) {
  PlayWorld w;
  w.Start();
  w.Click("Canvas/PauseButton");
  w.Run(0.6f);
  w.Click("Canvas/PauseButtonsPanel/MenuButton");
  w.Run(0.25f);
  EXPECT_FALSE(w.Find("Canvas/PausePanel")->activeSelf());
  EXPECT_TRUE(VeilUp()) << "no frame of bare sky between the backdrop and the veil";
  w.Click(PlayWorld::kPlayArea);
  w.Click("Canvas/PauseButton");
  w.Run(1.f);
  ExpectSettled(w);
}

TEST(Transition, TheFinishScreenFadesToTheNextCourse) {
  PlayWorld w;
  w.Start();
  w.controller().GoToFinish();
  w.Run(2.6f);
  ASSERT_EQ(Ui().screen(), Screen::Finish);
  w.Click("Canvas/ClaimButton");
  w.Run(0.7f);
  EXPECT_TRUE(VeilUp()) << "covering the course while it is cleared";
  w.Run(0.8f);
  EXPECT_EQ(Ui().screen(), Screen::Menu);
  ExpectSettled(w);
}

}  // namespace
}  // namespace sb::test
