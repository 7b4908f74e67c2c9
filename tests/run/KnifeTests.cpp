/*
 * Checks how a placed knife moves, pauses, sparks and loses its collider, mostly by calling its
 * mover and controller directly. Movement is measured by single physics steps of 0.02 s, while
 * timed effects are followed over whole runs of frames. Every test places a knife first, because
 * the knife, blade and mover are reached through references on the controller.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "run/RunFixture.h"

namespace sb::test {
namespace {

TEST(KnifeClimb, MovesAlongItsOwnUpBySpeedTimesTheStep) {
  struct Case {
    Vec3 euler;
    Vec3 direction;
  };
  for (Case k : {Case{{0, 0, 0}, {0, 1, 0}}, Case{{0, 0, 90}, {-1, 0, 0}}, Case{{90, 0, 0}, {0, 0, 1}}}) {
    RunWorld w;
    w.PlaceKnife(10);
    w.knife().transform().SetEulerAngles(k.euler);
    float speed = w.mover().speed;
    for (int step = 1; step <= 3; ++step) {
      w.Step();
      // Measured from the origin where the knife was placed: at speed 5 a step is 0.1, so the
      // third ends at 0.3 along the knife's own up.
      Vec3 expected = k.direction * (speed * 0.02f * float(step));
      EXPECT_LT(Distance(w.knife().transform().position(), expected), 1e-4f) << "step " << step;
    }
  }
}

TEST(KnifeClimb, PauseHoldsTheKnifeAndResumeKeepsTheSpeed) {
  RunWorld w;
  w.PlaceKnife(5);
  ControllerScript& c = w.controller();
  w.Step();
  float y = w.knife().transform().position().y;
  c.PauseGame();
  EXPECT_FALSE(c.isGame);
  for (int i = 0; i < 5; ++i) w.Step();
  EXPECT_EQ(w.knife().transform().position().y, y);
  c.UnpauseGame();
  EXPECT_TRUE(c.isGame);
  w.Step();
  EXPECT_NEAR(w.knife().transform().position().y - y, c.GetKnifeSpeed() * 0.02f, 1e-5f);
}

TEST(KnifeClimb, PauseLeavesABladeSlideRunning) {
  RunWorld w;
  w.PlaceKnife();
  w.controller().MouseDown();
  w.controller().PauseGame();
  // The slide that MouseDown began runs to its end even though the game is paused; only the climb
  // stops.
  w.Run(0.3f);
  EXPECT_NEAR(w.blade().transform().localPosition().z, 1.f, 1e-5f);
}

TEST(KnifeSparks, ShowTheWallTypesEffectForOneSecond) {
  for (int wall : {0, 1, 2}) {
    RunWorld w;
    w.PlaceKnife();
    GameObject& sparks = *w.knife().Find("SparkParticle");
    w.mover().MakeSparks(wall);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sparks.GetChild(i)->activeSelf(), i == wall) << "wall " << wall;
    w.Run(0.9f);
    EXPECT_TRUE(sparks.GetChild(wall)->activeSelf());
    w.Run(0.2f);
    EXPECT_FALSE(sparks.GetChild(wall)->activeSelf());
  }
}

TEST(KnifeSparks, AWallTypeWithoutAnEffectShowsNothing) {
  RunWorld w;
  w.PlaceKnife();
  w.mover().MakeSparks(7);
  w.Run(1.2f);
  // The type is still recorded, even though no child effect matches it.
  EXPECT_EQ(w.mover().currentWall, 7);
  GameObject& sparks = *w.knife().Find("SparkParticle");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(sparks.GetChild(i)->activeSelf());
}

TEST(KnifeCollider, DisableColliderSwitchesOffTheBlades) {
  RunWorld w;
  w.PlaceKnife();
  w.mover().DisableCollider();
  EXPECT_FALSE(w.blade().GetComponent<BoxCollider>()->enabled());
}

}  // namespace
}  // namespace sb::test
