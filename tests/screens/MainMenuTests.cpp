#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "MenuWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RawImage.h"

namespace sb::test {
namespace {

TEST(MainMenu, CreationFillsAFreshStoreAndSetsTheFrameRate) {
  MenuWorld w;
  w.LoadScene(kMenuWorld);  // creation only, no frame yet
  struct Key {
    const char* name;
    int value;
  };
  for (Key k : {Key{"FirstLaunch", 1},
                {"Music", 1},
                {"Vibrate", 0},
                {"Level", 1},
                {"LevelsCount", 300},
                {"Highscore", 0},
                {"CurrentOpen", 1},
                {"Interstitial", 5},
                {"RateCounter", 5},
                {"RateDone", 0}}) {
    EXPECT_TRUE(w.prefs->HasKey(k.name)) << k.name;
    EXPECT_EQ(w.prefs->GetInt(k.name), k.value) << k.name;
  }
  EXPECT_EQ(w.world->targetFrameRate(), 35);
}

TEST(MainMenu, LaunchParksEverythingThenSlidesTheMenuIn) {
  MenuWorld w;
  w.Seed("Level", 12);
  w.LoadScene(kMenuWorld);
  // This has to be read before the first frame, which moves the button 1000 units down. Read
  // later, it would hold the parked place and both position checks below would fail.
  Vec3 startPos = w.LocalPosition("Canvas/Menu/StartButton");
  w.Frame();
  EXPECT_EQ(w.LocalPosition("Canvas/Menu/StartButton"), startPos + Vec3(0, -1000, 0));
  EXPECT_EQ(w.Find("Canvas/ProgressPanel")->transform().localScale(), Vec3(0.f));
  EXPECT_FALSE(w.Find("Canvas/Menu/SettingsPanel")->activeSelf());
  EXPECT_FALSE(w.Find("Canvas/Menu/CompletePanel")->activeSelf());
  EXPECT_FALSE(w.Find("HoldParticle")->activeSelf());
  EXPECT_TRUE(w.controller().knife) << "the menu knife flies from the first frame";
  EXPECT_EQ(w.Plays("whoosh", 1.f), 1) << "the flight is heard";
  // 1.1 s covers the 0.3 s wait and the 0.7 s slide with 0.1 s to spare, so the button is at rest
  // when compared exactly.
  w.Run(1.1f);
  EXPECT_EQ(w.LocalPosition("Canvas/Menu/StartButton"), startPos);
  EXPECT_EQ(w.TextAt("Canvas/Menu/LevelText").text, "LEVEL 12");
  EXPECT_TRUE(w.Find(kPlayArea)->activeSelf());
}

TEST(MainMenu, TheFirstFrameAlreadyHoldsTheCourse) {
  MenuWorld w;
  w.LoadScene();  // the game's own scene, course templates and all
  w.Frame();
  EXPECT_GE(w.controller().course.objectList.size(), 3u) << "at least the menu's three bars";
}

// Good cuts every 0.05 s for a second: the background dips at most three times, deeply unless
// motion is reduced.
TEST(MainMenu, TheBackgroundFlashesAtMostThreeTimesASecond) {
  for (bool reduced : {false, true}) {
    MenuWorld w;
    if (reduced) w.Seed("ReducedMotion", 1);
    w.Launch();
    MainMenuScript& menu = w.menu();
    int flashes = 0;
    float lowest = 1.f;
    double start = w.world->timeAsDouble();
    // Stopping just short of a full second keeps a flash that is due one second after the first
    // out of the count.
    while (w.world->timeAsDouble() - start < 0.99) {
      double before = menu.lastFlashTime;
      menu.MakeLighting();
      // A call to MakeLighting counts as a flash when it moves lastFlashTime; a call that is held
      // back leaves the time alone and adds 0.
      flashes += menu.lastFlashTime != before;
      w.Run(0.05f);
      lowest = std::min(lowest, menu.backgroundImg->color.a);
    }
    // The lower bound matters too: with flashes suppressed altogether, the upper bound alone would
    // still pass.
    EXPECT_GE(flashes, 2) << reduced;
    EXPECT_LE(flashes, 3) << reduced;
    if (reduced)
      EXPECT_GE(lowest, 0.7f);
    else
      EXPECT_LT(lowest, 0.5f);
  }
}

struct HighscoreCase {
  int highscore;
  const char* number;
  float crownX, numberX;
};

class HighscoreItems : public ::testing::TestWithParam<HighscoreCase> {};

// Each further digit moves the crown 21.73 to the left and the number 3.67. From one digit to two
// the crown goes from -32.76 to -54.49 and the number from 43.96 to 40.29.
TEST_P(HighscoreItems, ShiftLeftByTheDigitCount) {
  const HighscoreCase& c = GetParam();
  MenuWorld w;
  w.Seed("Highscore", c.highscore);
  w.Launch();
  EXPECT_TRUE(w.Find("Canvas/Highscore/Crown")->activeSelf());
  EXPECT_TRUE(w.Find("Canvas/Highscore/Number")->activeSelf());
  EXPECT_EQ(w.TextAt("Canvas/Highscore/Number").text, c.number);
  EXPECT_NEAR(w.LocalPosition("Canvas/Highscore/Crown").x, c.crownX, 1e-3f);
  EXPECT_NEAR(w.LocalPosition("Canvas/Highscore/Number").x, c.numberX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(OneToFiveDigits, HighscoreItems,
                         ::testing::Values(HighscoreCase{7, "7", -32.76f, 43.96f},
                                           HighscoreCase{57, "57", -54.49f, 40.29f},
                                           HighscoreCase{100, "100", -76.22f, 36.62f},
                                           HighscoreCase{4096, "4096", -97.95f, 32.95f},
                                           HighscoreCase{99999, "99999", -119.68f, 29.28f}));

TEST(MainMenu, NoHighscoreHidesCrownAndNumber) {
  MenuWorld w;
  w.Launch();
  EXPECT_FALSE(w.Find("Canvas/Highscore/Crown")->activeSelf());
  EXPECT_FALSE(w.Find("Canvas/Highscore/Number")->activeSelf());
}

TEST(MainMenu, APressOnThePlayAreaStartsTheRun) {
  MenuWorld w;
  w.Seed("Level", 4);
  w.Launch();
  Vec3 highscorePos = w.LocalPosition("Canvas/Highscore");
  Vec3 scorePos = w.LocalPosition("Canvas/Score");
  w.Press(kPlayArea);
  w.Frame();
  // Checked before the release, so it is the press going down that starts the run.
  EXPECT_EQ(w.RunStarts(), 1);
  EXPECT_TRUE(w.controller().isGame);
  EXPECT_EQ(w.Plays(kClick, 1.f), 1);
  EXPECT_EQ(w.TextAt("Canvas/ProgressPanel/CurrentLevel/Number").text, "4");
  EXPECT_EQ(w.TextAt("Canvas/ProgressPanel/NextLevel/Number").text, "5");
  GameObject& hold = *w.Find("HoldParticle");
  EXPECT_TRUE(hold.activeSelf());
  EXPECT_TRUE(hold.GetComponent<ParticleSystem>()->isPlaying());
  Vec3 knife = w.controller().GetKnifePos();
  EXPECT_EQ(hold.transform().position(), Vec3(0.f, knife.y - 5.f, 10.f));
  w.Release(kPlayArea);

  // The release does not undo the start: 0.7 s later the progress panel has grown from 0 to full
  // size and the menu's buttons are inactive.
  w.Run(0.7f);
  EXPECT_EQ(w.Find("Canvas/ProgressPanel")->transform().localScale(), Vec3(1.f));
  EXPECT_FALSE(w.Find("Canvas/Menu/StartButton")->activeSelf());
  EXPECT_FALSE(w.Find("Canvas/Menu/SettingsButton")->activeSelf());
  EXPECT_EQ(w.LocalPosition("Canvas/Highscore"), highscorePos + Vec3(0, 1000, 0));
  EXPECT_EQ(w.LocalPosition("Canvas/Score"), scorePos) << "the score stays for the run";
  EXPECT_TRUE(w.Find("Canvas/PauseButton")->activeSelf());
  w.Run(2.5f);
  EXPECT_FALSE(hold.activeSelf());
}

TEST(MainMenu, TwoQuickPressesStartOneRun) {
  MenuWorld w;
  w.Launch();
  w.Tap();
  w.Tap();
  EXPECT_EQ(w.RunStarts(), 1);
  EXPECT_EQ(w.Plays(kClick, 1.f), 1) << "the second press does nothing at all";
}

TEST(MainMenu, PastTheLastLevelAPressShowsTheCompletedPanelInstead) {
  MenuWorld w;
  w.Seed("Level", 301);
  w.Launch();
  w.Tap();
  EXPECT_EQ(w.RunStarts(), 0);
  EXPECT_EQ(w.Plays(kClick, 1.f), 1);
  GameObject& panel = *w.Find("Canvas/Menu/CompletePanel");
  EXPECT_TRUE(panel.activeSelf());
  w.Run(1.f);
  EXPECT_EQ(panel.transform().localPosition(), Vec3(0.f));
  EXPECT_EQ(w.TextAt("Canvas/Menu/CompletePanel/CompleteText").text,
            "Congratulations! You've completed all levels! Stay tuned for more to come!");
  w.Run(6.1f);  // shown for 6 s, then 1 s away
  EXPECT_EQ(panel.transform().localPosition(), Vec3(0, 4000, 0));
  EXPECT_TRUE(panel.activeSelf());
  w.Run(1.2f);  // deactivated 2.2 s after it started to leave
  EXPECT_FALSE(panel.activeSelf());
  w.Tap();
  EXPECT_EQ(w.Plays(kClick, 1.f), 2) << "once the panel has gone the play area answers again";
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(w.RunStarts(), 0);
}

TEST(MainMenu, OnceTheCompletedPanelHasGoneTheSettingsOpenAndClose) {
  MenuWorld w;
  w.Seed("Level", 301);
  w.Launch();
  w.Tap();
  w.Click(kSettingsButton);
  EXPECT_FALSE(w.menu().inSettings) << "not over the panel";
  w.Run(9.3f);  // shown 6 s, 1 s away, off 2.2 s after it started to leave
  w.Click(kSettingsButton);
  EXPECT_TRUE(w.menu().inSettings);
  EXPECT_TRUE(w.Find("Canvas/Menu/SettingsPanel")->activeSelf());
  w.Run(0.6f);
  w.Click(kCloseButton);
  w.Run(0.3f);
  EXPECT_FALSE(w.menu().inSettings);
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The menu's first frame places the knife through its controller: a menu without one is refused
// at load, naming the file, the object and the field, instead of dying in that first frame.
TEST(MenuScene, AMenuWithoutItsControllerIsRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(SB_BUILD_DIR) / "menu_without_controller";
  fs::create_directories(dir);
  std::string menu = ReadAll(SB_TEST_ASSET_DIR "/scene/menu.json");
  const std::string field = "\"controller\": \"Controller:ControllerScript\"";
  ASSERT_NE(menu.find(field), std::string::npos);
  menu.replace(menu.find(field), field.size(), "\"controller\": null");
  std::ofstream(dir / "menu.json") << menu;
  std::string world = ReadAll(kMenuWorld);
  const std::string include = "../../../assets/scene/menu.json";
  world.replace(world.find(include), include.size(), "menu.json");
  MenuWorld w;
  try {
    Scene::LoadText(*w.world, world, "menu_world.json", dir.string());
    ADD_FAILURE() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_THAT(e.what(), testing::StartsWith((dir / "menu.json").string() + ": at /objects/"));
    EXPECT_THAT(e.what(), testing::EndsWith(": object \"Canvas/Menu\": MainMenuScript.controller is required but "
                                            "refers to nothing"));
  }
}

}  // namespace
}  // namespace sb::test
