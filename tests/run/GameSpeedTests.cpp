// The game speed setting: a level's time runs slower, the screens over it keep their pace.
#include <gtest/gtest.h>

#include <string>

#include "support/PlayWorld.h"

namespace sb::test {
namespace {

constexpr const char* kPauseButton = "Canvas/PauseButton";
constexpr int kFrames = 70;  // 2 s of real time

void Click(PlayWorld& w, const std::string& path) {
  w.Press(path);
  w.Release(path);
  w.Frame();
}

struct Measured {
  float travel;       // the knife's climb over kFrames frames
  float pauseButton;  // the pause button's height 5 frames into its 0.5 s slide
};

// Starts a level at `speed` (its first frame), then measures.
Measured PlayAt(int speed) {
  PlayWorld w({{"GameSpeed", speed}});
  w.Hold();
  w.Frame();
  w.Lift();
  EXPECT_FLOAT_EQ(w.world->timeScale(), float(speed) / 100.f);
  for (int i = 0; i < 5; ++i) w.Frame();
  Measured m{0, w.Find(kPauseButton)->transform().localPosition().y};
  float from = w.KnifeY();
  for (int i = 0; i < kFrames; ++i) w.Frame();
  m.travel = w.KnifeY() - from;
  return m;
}

TEST(GameSpeed, TheKnifeTravelsAtTheChosenSpeedWhileTheScreensKeepTheirPace) {
  const Measured full = PlayAt(100);
  ASSERT_GT(full.travel, 5.f);
  for (int speed : {85, 70}) {
    SCOPED_TRACE(speed);
    const Measured slow = PlayAt(speed);
    EXPECT_NEAR(slow.travel / full.travel, float(speed) / 100.f, 1e-3f);
    EXPECT_FLOAT_EQ(slow.pauseButton, full.pauseButton) << "the pause button slides in at the usual pace";
  }
}

// The level's pace holds through a pause and ends with a crash or with leaving for the menu.
TEST(GameSpeed, TheMenuAndTheEndsRunAtTheUsualPace) {
  PlayWorld w({{"GameSpeed", 70}});
  EXPECT_EQ(w.world->timeScale(), 1.f) << "the menu's knife flies at the usual pace";
  w.Start();
  EXPECT_FLOAT_EQ(w.world->timeScale(), 0.7f);
  Click(w, "Canvas/PauseButton");
  w.Run(0.6f);
  EXPECT_FALSE(w.controller().isGame) << "paused";
  EXPECT_FLOAT_EQ(w.world->timeScale(), 0.7f) << "paused, the level keeps its pace";
  Click(w, "Canvas/PauseButtonsPanel/ResumeButton");
  w.Run(0.3f);
  EXPECT_TRUE(w.controller().isGame) << "resumed";
  w.controller().MakeSparks(0);
  w.controller().MakeSparks(0);  // the second touch wrecks the knife
  EXPECT_EQ(w.world->timeScale(), 1.f);

  PlayWorld left({{"GameSpeed", 85}});
  left.Start();
  Click(left, "Canvas/PauseButton");
  left.Run(0.6f);
  Click(left, "Canvas/PauseButtonsPanel/MenuButton");
  left.Run(0.3f);
  EXPECT_EQ(left.world->timeScale(), 1.f) << "the camera swings up to the menu at the usual pace";
}

}  // namespace
}  // namespace sb::test
