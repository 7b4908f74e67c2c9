// The game speed setting: a level's time runs slower, the screens over it keep their pace.
#include <gtest/gtest.h>

#include "support/PlayWorld.h"

namespace sb::test {
namespace {

constexpr const char* kPauseButton = "Canvas/PauseButton";
constexpr int kFrames = 70;  // 2 s of real time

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

TEST(GameSpeed, TheMenuRunsAtTheUsualPaceAfterALevel) {
  PlayWorld w({{"GameSpeed", 70}});
  EXPECT_EQ(w.world->timeScale(), 1.f) << "the menu's knife flies at the usual pace";
  w.Start();
  EXPECT_FLOAT_EQ(w.world->timeScale(), 0.7f);
  w.controller().MakeSparks(0);
  w.controller().MakeSparks(0);  // the second touch wrecks the knife
  EXPECT_EQ(w.world->timeScale(), 1.f);
  w.controller().StartGameForMenu();
  EXPECT_EQ(w.world->timeScale(), 1.f);
}

}  // namespace
}  // namespace sb::test
