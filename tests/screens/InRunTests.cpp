// The screens over a run in the authored scene: pause and resume, leaving a run, the crash screen,
// focus loss and Back, and the menu's timings around them.
#include <gtest/gtest.h>

#include "platform/ui/Catalog.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "screens/MainMenuScript.h"
#include "screens/UIScript.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

using Screen = UIScript::Screen;

UIScript& Ui() { return *UIScript::Instance(); }

std::size_t Starts(PlayWorld& w) {
  std::size_t n = 0;
  for (const AnalyticsRecord& e : w.analytics->events())
    n += e.kind == AnalyticsRecord::Kind::Progression && e.status == ProgressionStatus::Start;
  return n;
}

std::size_t Played(PlayWorld& w, const AudioClipPtr& clip) {
  std::size_t n = 0;
  for (const PlayedSound& s : w.audio->played()) n += s.clip == clip->name();
  return n;
}

TEST(Pause, StopsTheKnifeAndResumesWithEverythingKept) {
  PlayWorld w;
  w.Start();
  ControllerScript& c = w.controller();
  c.currentScore = 12;
  w.Click("Canvas/PauseButton");
  ASSERT_EQ(Ui().screen(), Screen::Paused);
  float y = w.KnifeY();
  std::size_t entries = c.course.objectList.size();
  w.Run(1.f);
  EXPECT_EQ(w.KnifeY(), y);
  w.Click("Canvas/PauseButtonsPanel/ResumeButton");
  w.Run(0.3f);
  EXPECT_EQ(Ui().screen(), Screen::Running);
  EXPECT_GT(w.KnifeY(), y);
  EXPECT_EQ(c.currentScore, 12);
  EXPECT_EQ(c.course.objectList.size(), entries);
  EXPECT_EQ(w.prefs->GetInt("Level"), 1);
}

TEST(Pause, TakesItsFirstAnswerOnly) {
  PlayWorld w;
  w.Start();
  w.Click("Canvas/PauseButton");
  w.Run(0.6f);
  w.Click("Canvas/PauseButtonsPanel/MenuButton");  // then resume during the shrink
  w.Click("Canvas/PauseButtonsPanel/ResumeButton");
  w.Run(1.f);
  EXPECT_EQ(Ui().screen(), Screen::Menu);
  EXPECT_FALSE(w.controller().isGame);
  EXPECT_FALSE(w.Find("Canvas/PauseButton")->transform().localPosition().y < 1000) << "parked above the screen";
}

TEST(Pause, LeavingForTheMenuRebuildsTheCourseAtTheSameLevel) {
  PlayWorld w({{"Level", 4}});
  w.Start();
  Ref<GameObject> oldKnife = w.controller().knife;
  w.Click("Canvas/PauseButton");
  w.Run(0.6f);
  w.Click("Canvas/PauseButtonsPanel/MenuButton");
  w.Run(0.1f);
  EXPECT_TRUE(oldKnife) << "the course is rebuilt 0.4 s after the 0.2 s shrink";
  w.Run(0.6f);
  EXPECT_FALSE(oldKnife);
  EXPECT_TRUE(w.controller().knife);
  EXPECT_EQ(w.prefs->GetInt("Level"), 4);
  EXPECT_EQ(Ui().screen(), Screen::Menu);
}

TEST(Pause, ThePauseButtonActsOnlyInARunningLevel) {
  PlayWorld w;
  w.Start();
  w.controller().BreakePlayer(0);
  w.Click("Canvas/PauseButton");  // sliding away over the crash screen
  EXPECT_EQ(Ui().screen(), Screen::Crash);
  EXPECT_FALSE(w.Find("Canvas/PausePanel")->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// The crash screen.

struct RecordCase {
  int highscore, score;
  bool record;
};

TEST(CrashScreen, ARecordShowsTheOldNumberFirstAndTheNewOneASecondLater) {
  for (RecordCase k : {RecordCase{10, 40, true}, RecordCase{40, 40, false}, RecordCase{50, 40, false}}) {
    PlayWorld w({{"Highscore", k.highscore}});
    w.Start();
    ControllerScript& c = w.controller();
    c.currentScore = k.score;
    c.scoreText->text = std::to_string(k.score);
    c.BreakePlayer(0);
    Text& number = *Ui().highscoreText->GetComponent<Text>();
    EXPECT_EQ(number.text, std::to_string(k.highscore));
    EXPECT_EQ(c.scoreText->text == "0", !k.record) << "without a record the score is cleared at once";
    w.Run(1.05f);
    EXPECT_EQ(Played(w, Ui().highscoreSound), k.record ? 1u : 0u) << k.highscore;
    EXPECT_EQ(number.text, std::to_string(std::max(k.highscore, k.score)));
    EXPECT_EQ(w.prefs->GetInt("Highscore"), std::max(k.highscore, k.score));
    EXPECT_EQ(Played(w, Ui().gameOverSound), 1u);
  }
}

TEST(CrashScreen, ShowsTheRunsScoreAndHowFarUpItsLevelItGot) {
  PlayWorld w({{"Level", 3}, {"Highscore", 500}});
  w.Start();
  ControllerScript& c = w.controller();
  c.currentScore = 57;
  c.currentLength = c.lengthOfLevel * 0.726f;
  c.BreakePlayer(0);
  EXPECT_EQ(w.Find("Canvas/DeathContinueButton/Caption/RunScore")->GetComponent<Text>()->text, "SCORE 57");
  EXPECT_EQ(w.Find("Canvas/DeathContinueButton/Caption/LevelShare")->GetComponent<Text>()->text, "72% OF LEVEL 3");
  EXPECT_EQ(Ui().highscoreText->GetComponent<Text>()->text, "500") << "BEST beside it, as before";
}

struct ShareCase {
  float share;
  int level;
  const char* shown;
};

TEST(CrashScreen, TheLevelsShareIsRoundedDownAndKeptToItsRange) {
  const ShareCase cases[] = {{0.f, 1, "0% OF LEVEL 1"},   {0.999f, 2, "99% OF LEVEL 2"}, {1.f, 12, "100% OF LEVEL 12"},
                             {0.5f, 4, "50% OF LEVEL 4"}, {1.7f, 3, "100% OF LEVEL 3"},  {-0.2f, 3, "0% OF LEVEL 3"},
                             {0.29f, 5, "29% OF LEVEL 5"}};
  Catalog english;
  for (const ShareCase& k : cases) EXPECT_EQ(UIScript::LevelShareLine(english, k.share, k.level), k.shown) << k.share;
  EXPECT_EQ(UIScript::RunScoreLine(english, 0), "SCORE 0");
}

TEST(CrashScreen, TakesATapOnlyAfterItsCueAndReturnsToTheMenu) {
  PlayWorld w({{"Level", 3}});
  w.Start();
  w.controller().BreakePlayer(1);
  w.Run(1.f);
  w.Click("Canvas/DeathContinueButton");
  EXPECT_EQ(Ui().screen(), Screen::Crash) << "too early";
  EXPECT_FALSE(w.Find("Canvas/DeathContinueButton/TapToContinue")->activeSelf());
  w.Run(0.6f);
  EXPECT_TRUE(w.Find("Canvas/DeathContinueButton/TapToContinue")->activeSelf()) << "the cue shows it takes a tap";
  w.Click("Canvas/DeathContinueButton");
  EXPECT_EQ(Ui().screen(), Screen::Menu);
  w.Run(0.5f);
  EXPECT_FALSE(w.Find("Canvas/DeathContinueButton")->activeSelf());
  EXPECT_TRUE(w.controller().knife);
  EXPECT_EQ(w.prefs->GetInt("Level"), 3);
}

TEST(CrashScreen, ThePictureComesFromTheSamePlaceEveryTime) {
  PlayWorld w;
  GameObject& picture = *w.Find("Canvas/DeathContinueButton/Picture");
  for (int crash = 0; crash < 2; ++crash) {
    w.Start();
    w.controller().BreakePlayer(0);
    Vec3 parked = Ui().deathContinueImgPos + Vec3(0, 2000, 0);
    EXPECT_NEAR(picture.transform().localPosition().y, parked.y, 2.f) << crash << ": its slide in has just begun";
    w.Run(2.f);
    w.Click("Canvas/DeathContinueButton");
    w.Run(1.f);
  }
}

TEST(CrashScreen, APressWhileTheCourseIsRebuiltStartsNothing) {
  PlayWorld w;
  w.Start();
  w.controller().BreakePlayer(0);
  w.Run(2.f);
  w.Click("Canvas/DeathContinueButton");
  std::size_t starts = Starts(w);
  w.Run(0.1f);
  w.Hold();
  w.Run(0.1f);
  w.Lift();
  w.Run(1.f);
  EXPECT_EQ(Starts(w), starts);
  EXPECT_FALSE(w.controller().isGame);
  w.Start();  // once rebuilt, the menu starts the level as usual
  EXPECT_EQ(Starts(w), starts + 1);
  EXPECT_TRUE(w.controller().isGame);
}

// ---------------------------------------------------------------------------------------------
// Focus loss and Back.

TEST(FocusLoss, PausesOnlyARunningLevel) {
  PlayWorld w;
  Input::Of(*w.world).PushFocus(false);
  w.Frame();
  EXPECT_EQ(Ui().screen(), Screen::Menu);
  Input::Of(*w.world).PushFocus(true);
  w.Start();
  Input::Of(*w.world).PushFocus(false);
  w.Frame();
  EXPECT_EQ(Ui().screen(), Screen::Paused);
  EXPECT_FALSE(w.controller().knifeScript->isMove);
  Input::Of(*w.world).PushFocus(true);
  w.Run(1.f);
  EXPECT_EQ(Ui().screen(), Screen::Paused) << "the player resumes with the resume button";
  w.controller().BreakePlayer(0);
  Input::Of(*w.world).PushFocus(false);
  w.Frame();
  EXPECT_EQ(Ui().screen(), Screen::Crash);
}

TEST(BackKey, PausesResumesAndLeavesTheMenuToTheApp) {
  PlayWorld w;
  EXPECT_FALSE(Ui().HandleBack()) << "the menu quits";
  w.Start();
  EXPECT_TRUE(Ui().HandleBack());
  EXPECT_EQ(Ui().screen(), Screen::Paused);
  w.Run(0.6f);
  EXPECT_TRUE(Ui().HandleBack());
  w.Run(0.3f);
  EXPECT_EQ(Ui().screen(), Screen::Running);
  // As the window sends it: through the input (so a recording holds it), even past a full-screen panel.
  Input::Of(*w.world).SetKeysBlocked(true);
  Input::Of(*w.world).PushKey(InputKey::Back, true);
  w.Frame();
  EXPECT_EQ(Ui().screen(), Screen::Paused);
}

// ---------------------------------------------------------------------------------------------
// The menu around a run.

TEST(MenuTimings, APressBeforeTheMenuShowsStartsNothing) {
  GameWorld w(1, LaunchedStore({}));
  w.LoadScene();
  w.Frame();
  w.Press(PlayWorld::kPlayArea);
  w.Frame();
  w.Release(PlayWorld::kPlayArea);
  w.Run(1.f);
  EXPECT_FALSE(ControllerScript::Instance()->isGame);
}

TEST(MenuTimings, SettingsCannotOpenOverAStartingRun) {
  PlayWorld w;
  w.Hold();
  w.Frame();
  w.Click("Canvas/Menu/SettingsButton");
  EXPECT_FALSE(w.Find("Canvas/Menu")->GetComponent<MainMenuScript>()->inSettings);
}

TEST(MenuTimings, AQuickOpenAndCloseLeavesTheMenuWhole) {
  PlayWorld w;
  MainMenuScript& menu = *w.Find("Canvas/Menu")->GetComponent<MainMenuScript>();
  w.Click("Canvas/Menu/SettingsButton");
  w.Run(0.1f);
  menu.CloseSettingsButton();
  w.Run(1.5f);
  EXPECT_TRUE(menu.startButton->activeSelf());
  EXPECT_TRUE(menu.levelText->activeSelf());
  EXPECT_TRUE(menu.settingsButton->activeSelf());
  EXPECT_EQ(menu.settingsPanel->transform().localPosition(), menu.settingsPanelPos + Vec3(0, 2000, 0));
}

TEST(MenuTimings, ADoubleTapOnASwitchEndsAtItsAuthoredPlace) {
  PlayWorld w;
  MainMenuScript& menu = *w.Find("Canvas/Menu")->GetComponent<MainMenuScript>();
  w.Click("Canvas/Menu/SettingsButton");
  w.Run(0.6f);
  float x = std::abs(menu.soundCircle->transform().localPosition().x);
  menu.ChangeSoundButton();
  w.Run(0.1f);
  menu.ChangeSoundButton();
  w.Run(0.5f);
  EXPECT_NEAR(menu.soundCircle->transform().localPosition().x, x, 0.5f) << "back on, at the full travel";
  menu.ChangeSoundButton();
  w.Run(0.5f);
  EXPECT_NEAR(menu.soundCircle->transform().localPosition().x, -x, 0.5f);
}

TEST(ScreenSounds, StaySilentWhileMusicIsOff) {
  PlayWorld w({{"Music", 0}, {"Highscore", 1}});
  w.Start();
  w.controller().currentScore = 50;
  w.controller().BreakePlayer(0);
  w.Run(2.f);
  EXPECT_EQ(Played(w, Ui().gameOverSound) + Played(w, Ui().highscoreSound), 0u);
}

}  // namespace
}  // namespace sb::test
