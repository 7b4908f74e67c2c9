/*
 * Puts the run's camera through its states and checks which of them decides where it stands:
 * following the knife at a fixed offset, shaking, turning towards a target, or flying up and back
 * to the sky. Follow, shake and turn are advanced with Step, 0.02 s at a time, while Run and Frame
 * let the timed moves play. The flags inGame, isShake and isSmoothLook tell which state is on.
 * Several tests start one state during another, to see that the later one takes over cleanly or
 * that the follow resumes afterwards.
 */
#include <gtest/gtest.h>

#include "course/PoolFixture.h"
#include "run/RunFixture.h"

namespace sb::test {
namespace {

Vec3 CameraPos(RunWorld& w) { return w.camera().transform().position(); }
// Worked out from where the knife is now, so it must be read after the step it is compared with.
Vec3 FollowPos(RunWorld& w) { return w.knife().transform().position() + w.camera().offsetPosition; }

// Steps until the shake is over (30 steps at most), checking that each shaken step stays within
// `reach` of `origin`; returns the steps taken, the one that ends the shake included.
int StepThroughShake(RunWorld& w, Vec3 origin, float reach) {
  int steps = 0;
  while (w.camera().isShake && steps < 30) {
    w.Step();
    ++steps;
    // The step that ends the shake is left out of the reach check; the callers look at the final
    // position themselves.
    if (w.camera().isShake) {
      EXPECT_LE(Distance(CameraPos(w), origin), reach + 1e-5f) << "step " << steps;
    }
  }
  return steps;
}

TEST(CameraFollow, SitsAtTheKnifePlusTheOffsetEveryStep) {
  RunWorld w;
  w.PlaceKnife(10);
  for (int i = 0; i < 5; ++i) {
    w.Step();
    EXPECT_EQ(CameraPos(w), FollowPos(w)) << "step " << i;
  }
}

TEST(CameraFollow, StartGameSwingsInFromFortyFiveDegrees) {
  RunWorld w;
  Vec3 rest = w.camera().normalRotation;
  EXPECT_LT(Distance(rest, Vec3(10, 0, 0)), 1e-3f);
  w.PlaceKnife();
  // Read before time passes, while the camera is still swung aside; 0.4 s later it has to be back
  // at rest.
  EXPECT_GT(w.camera().transform().eulerAngles().y, 30.f);
  w.Run(0.4f);
  EXPECT_LT(Distance(w.camera().transform().eulerAngles(), rest), 0.1f);
}

TEST(CameraShake, WinsOverTheFollowAndReturnsToWhereItBegan) {
  RunWorld w;
  w.PlaceKnife(10);
  w.Run(0.2f);
  Vec3 origin = CameraPos(w);
  w.camera().Shaking(0.3f, 0.04f);
  int steps = StepThroughShake(w, origin, 0.04f);
  // 0.3 / 0.02 = 15 steps and one more makes 16. The tolerance of one step allows for rounding as
  // the remaining time is counted down.
  EXPECT_NEAR(float(steps), 16.f, 1.f) << "0.3 s of 0.02 s steps, then the one that ends it";
  EXPECT_EQ(CameraPos(w), origin);
  EXPECT_EQ(w.camera().shakeDuration, 0.f);
  // The follow was held off during the shake, so the camera is still at the old place and catches
  // up in a single step below.
  EXPECT_GT(Distance(FollowPos(w), origin), 1.f) << "the knife climbed on meanwhile";
  w.Step();
  EXPECT_EQ(CameraPos(w), FollowPos(w));
}

TEST(CameraShake, ReducedMotionMakesItAShortSmallNudge) {
  RunWorld w;
  w.prefs->SetInt("ReducedMotion", 1);
  w.PlaceKnife(10);
  w.Run(0.2f);
  Vec3 origin = CameraPos(w);
  w.camera().Shaking(0.3f, 0.04f);
  // Asks for the same shake as the test above but allows a quarter of its reach, 0.01 instead of
  // 0.04. The time is cut as well: 0.1 / 0.02 = 5 steps, plus the last one, is 6.
  int steps = StepThroughShake(w, origin, 0.01f);
  EXPECT_LE(steps, 6) << "at most 0.1 s of 0.02 s steps, then the one that ends it";
}

TEST(CameraFollow, AtLaunchTheCameraStartsAtRest) {
  RunWorld w;
  Vec3 rest = w.camera().normalRotation;
  w.controller().SetSettingsOfLevel(1);
  // Unlike the start behind PlaceKnife, this one must not swing the camera in, so the angles are
  // checked at once.
  w.controller().StartGameForMenuAtLaunch();
  EXPECT_LT(Distance(w.camera().transform().eulerAngles(), rest), 0.1f);
}

TEST(CameraShake, AZeroDurationEndsAtTheFirstStepWhereTheCameraStood) {
  for (float duration : {0.f, -1.f}) {
    RunWorld w;
    w.PlaceKnife(10);
    w.Run(0.2f);
    Vec3 here = CameraPos(w);
    // The large reach of 0.5 would show up if even one shaken step moved the camera before the
    // shake ended.
    w.camera().Shaking(duration, 0.5f);
    w.Step();
    EXPECT_FALSE(w.camera().isShake);
    EXPECT_EQ(CameraPos(w), here);
  }
}

TEST(CameraLook, TurnsSmoothlyUntilItLooksAtTheTarget) {
  RunWorld w;
  GameObject& reward = w.world->CreateObject("Reward");
  reward.transform().SetPosition({9, 3, 0});
  Quat before = w.camera().transform().rotation();
  w.camera().StartSmoothLookAt(reward.ref());
  EXPECT_EQ(w.camera().transform().rotation(), before) << "nothing moves at once";
  EXPECT_TRUE(w.camera().isSmoothLook);
  w.Step();
  EXPECT_NE(w.camera().transform().rotation(), before);
  // The limit of 300 steps, 6 s, keeps a turn that never finishes from hanging the test; the flag
  // check after it then fails.
  for (int i = 0; i < 300 && w.camera().isSmoothLook; ++i) w.Step();
  EXPECT_FALSE(w.camera().isSmoothLook);
  Vec3 toReward = glm::normalize(reward.transform().position() - CameraPos(w));
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.9999 allows
  // about 0.8 degrees.
  EXPECT_GT(glm::dot(w.camera().transform().forward(), toReward), 0.9999f);
}

TEST(CameraLook, StartGameAndGetReadyForGameEndTheTurn) {
  RunWorld w;
  GameObject& reward = w.world->CreateObject("Reward");
  reward.transform().SetPosition({9, 3, 0});
  Quat rest = w.camera().OriginalRot;

  w.camera().StartSmoothLookAt(reward.ref());
  w.PlaceKnife();
  EXPECT_FALSE(w.camera().isSmoothLook);

  w.camera().StopGame();
  // No time has run since PlaceKnife swung the camera aside, so this turn starts from a rotation
  // other than `rest`. That is the one it records in OriginalRot and GetReadyForGame goes back to.
  w.camera().StartSmoothLookAt(reward.ref());
  w.Run(0.2f);
  Vec3 standing = CameraPos(w);
  w.camera().GetReadyForGame(w.controller().knife);
  EXPECT_FALSE(w.camera().isSmoothLook);
  EXPECT_EQ(w.camera().transform().rotation(), w.camera().OriginalRot);
  EXPECT_EQ(w.camera().target, w.controller().knife);
  w.Run(0.2f);
  EXPECT_EQ(CameraPos(w), standing) << "a target alone does not start the follow";
  EXPECT_NE(w.camera().OriginalRot, rest) << "the look-at turn recorded the rotation it started from";

  w.camera().StartToRotateAndShowGame();
  EXPECT_EQ(CameraPos(w), standing);
  EXPECT_FALSE(w.camera().inGame);
}

// A run's worth of pool pieces handed out and hung under a course segment.
struct Pools {
  explicit Pools(RunWorld& w) {
    MakePool<ChocoPoolManager>(*w.world, "ChocoPool");
    MakePool<ChocoPlatformManager>(*w.world, "PlatformPool");
    slices = &MakePool<SlicesPoolManager>(*w.world, "SlicesPool");
    MakePool<TablePoolManager>(*w.world, "TablePool");
    MakePool<WafflePoolManager>(*w.world, "WafflePool");
    w.Frame();
    GameObject& segment = w.world->CreateObject("Choco");
    // The order must match the cases of SlotZeroFree, as the tests use one index for both the
    // handed-out piece and its pool. Hanging the pieces under a segment lets a test see that they
    // are detached again.
    for (GameObject* m : {TakeFrom<ChocoPoolManager>(), TakeFrom<ChocoPlatformManager>(), TakeFrom<SlicesPoolManager>(),
                          TakeFrom<TablePoolManager>(), TakeFrom<WafflePoolManager>()}) {
      m->transform().SetParent(&segment.transform());
      m->SetActive(true);
      handedOut.push_back(m->ref());
    }
  }
  // True once the first piece of the pool is marked as not in use. The flags are reached through a
  // static function, so this also works for a pool whose manager has been destroyed.
  bool SlotZeroFree(int pool) const {
    switch (pool) {
      case 0:
        return !ChocoPoolManager::use()[0];
      case 1:
        return !ChocoPlatformManager::use()[0];
      case 2:
        return !SlicesPoolManager::use()[0];
      case 3:
        return !TablePoolManager::use()[0];
      default:
        return !WafflePoolManager::use()[0];
    }
  }
  SlicesPoolManager* slices = nullptr;
  std::vector<Ref<GameObject>> handedOut;
};

TEST(CameraToTheSky, StopsFollowingEmptiesThePoolsAndRisesAndPullsBack) {
  RunWorld w;
  w.PlaceKnife();
  Pools pools(w);
  // Taken before the flight starts, since the rise is measured from where the camera stood.
  Vec3 p = CameraPos(w);
  w.camera().GoToTheSky();
  EXPECT_FALSE(w.camera().inGame);
  EXPECT_FALSE(w.camera().target);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(pools.SlotZeroFree(i)) << "pool " << i;
    // The pieces outlive the emptying: they are unhung and switched off, not destroyed.
    GameObject& m = *pools.handedOut[std::size_t(i)];
    EXPECT_EQ(m.parent(), nullptr) << "pool " << i;
    EXPECT_FALSE(m.activeSelf()) << "pool " << i;
  }
  w.Run(0.5f);
  EXPECT_LT(Distance(CameraPos(w), p + Vec3(0, 15, -10)), 1e-4f);
}

TEST(CameraToTheSky, ASecondCallRisesAgainFromWhereTheCameraIs) {
  RunWorld w;
  w.PlaceKnife();
  Pools pools(w);
  Vec3 p = CameraPos(w);
  w.camera().GoToTheSky();
  w.Run(0.2f);
  Vec3 midway = CameraPos(w);
  // Without this, a flight that had not yet begun would make the test pass for the wrong reason.
  ASSERT_GT(midway.y, p.y);
  w.camera().GoToTheSky();
  w.Run(0.5f);
  // A full rise is added to the midway point. Were the first flight still running, its remainder
  // would spoil the sum.
  EXPECT_LT(Distance(CameraPos(w), midway + Vec3(0, 15, -10)), 1e-4f);
}

TEST(CameraToTheSky, StartGameStopsTheFlightAndSnapsBackBehindTheKnife) {
  RunWorld w;
  w.PlaceKnife();
  Pools pools(w);
  w.camera().GoToTheSky();
  w.Run(0.1f);
  w.controller().StartGameForMenu();
  w.Step();
  EXPECT_EQ(CameraPos(w), FollowPos(w));
  // The step above already put the camera behind the knife; this frame would let a leftover flight
  // move it away again.
  w.Frame();
  EXPECT_EQ(CameraPos(w), FollowPos(w)) << "no flight step moves it any more";
}

TEST(CameraToTheSky, SkipsASlicePoolThatIsGone) {
  RunWorld w;
  w.PlaceKnife();
  Pools pools(w);
  w.world->Destroy(pools.slices->gameObject());
  // The destroyed manager is gone after this frame, which the assertion confirms before the pools
  // are emptied.
  w.Frame();
  ASSERT_EQ(SlicesPoolManager::Instance(), nullptr);
  w.camera().GoToTheSky();
  // Only slot 2, the slices, stays taken. Pools 3 and 4 being free shows that the emptying does
  // not stop at the absent one.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pools.SlotZeroFree(i), i != 2) << "pool " << i;
}

}  // namespace
}  // namespace sb::test
