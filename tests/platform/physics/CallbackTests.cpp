/*
 * Checks what happens when a trigger's enter handler destroys, deactivates, moves or reparents
 * objects, or throws, while contact events are still being delivered. The parameterised test runs
 * three steps per case and compares what each of three objects heard with the exact sequence
 * expected. The remaining tests look at the error line of a throwing handler, at an object born
 * inside a handler, and at an object destroyed before a frame of several steps. In all of them the
 * order of entries matters, not just their presence.
 */
#include <stdexcept>

#include "PhysicsTestKit.h"
#include "platform/core/Log.h"

namespace sb::test {
namespace {

// A kinematic probe starts inside two triggers at the same place; T1's enter handler does
// something drastic once. The probe was registered first, so each pair reaches the probe's
// components before the trigger's.
struct Stage {
  World& world;
  GameObject& probe;
  GameObject& t1;
  GameObject& t2;
};

// Each log is the comma-joined list of events that one object receives over the three steps, so a
// missing, extra or reordered event fails the case.
struct HandlerCase {
  const char* name;
  void (*action)(Stage&);
  const char* probeLog;
  const char* t1Log;
  const char* t2Log;
};

class HandlerDuringDelivery : public PhysicsTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerDuringDelivery, NothingCrashesNoEventIsLostOrSentToTheGone) {
  GameObject& probe = Box("Probe", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Kinematic);
  GameObject& t1 = Box("T1", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& t2 = Box("T2", {0, 0, 0}, {2, 2, 2}, true);
  Stage stage{world, probe, t1, t2};
  // Destroyed objects take their ContactLog with them, so the entries are also copied into these
  // local vectors, which can still be read after the steps.
  std::vector<std::string> logs[3];
  Log(probe).copyTo = &logs[0];
  Log(t1).copyTo = &logs[1];
  Log(t2).copyTo = &logs[2];
  // `done` is set after the action, so a throwing action leaves it false. The action still runs
  // once there, because T1 gets a single enter in that case.
  Log(t1).onEnter = [&, done = false](ContactLog&, Collider&) mutable {
    if (!done) GetParam().action(stage);
    done = true;
  };
  log::Capture capture;
  Steps(3);  // one enter, then two steps of staying
  EXPECT_EQ(ContactLog::Join(logs[0]), GetParam().probeLog);
  EXPECT_EQ(ContactLog::Join(logs[1]), GetParam().t1Log);
  EXPECT_EQ(ContactLog::Join(logs[2]), GetParam().t2Log);
}

// Three steps give one round of enters and two of stays, with T1 ahead of T2 in each round.
const char* kAllStay = "enter T1,enter T2,stay T1,stay T2,stay T1,stay T2";

// In the first two cases the probe has already logged T1 when T1's handler removes it, so it never
// hears of T2, yet T2 still gets its enter for the probe. When T1 removes itself, the probe goes
// on to enter T2 and stays there for two steps, and no exit from T1 is reported. Reparenting
// changes nothing, since the probe and T2 both stand at the origin. A throw costs no later event
// either.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandlerDuringDelivery,
    ::testing::Values(
        HandlerCase{"DestroyTheOther", [](Stage& s) { s.world.Destroy(s.probe); }, "enter T1", "enter Probe",
                    "enter Probe"},
        HandlerCase{"DeactivateTheOther", [](Stage& s) { s.probe.SetActive(false); }, "enter T1", "enter Probe",
                    "enter Probe"},
        HandlerCase{"DestroyItself", [](Stage& s) { s.world.Destroy(s.t1); }, "enter T1,enter T2,stay T2,stay T2",
                    "enter Probe", "enter Probe,stay Probe,stay Probe"},
        HandlerCase{"DeactivateItself", [](Stage& s) { s.t1.SetActive(false); }, "enter T1,enter T2,stay T2,stay T2",
                    "enter Probe", "enter Probe,stay Probe,stay Probe"},
        HandlerCase{"MoveTheOtherAway",
                    [](Stage& s) {
                      // The enters of this step are still delivered. The new place counts from the
                      // second step, which brings both exits, and the third step is silent.
                      s.probe.transform().SetPosition({0, 50, 0});
                    },
                    "enter T1,enter T2,exit T1,exit T2", "enter Probe,exit Probe", "enter Probe,exit Probe"},
        HandlerCase{"ReparentTheOther", [](Stage& s) { s.probe.transform().SetParent(&s.t2.transform()); }, kAllStay,
                    "enter Probe,stay Probe,stay Probe", "enter Probe,stay Probe,stay Probe"},
        HandlerCase{"Throw", [](Stage&) { throw std::runtime_error("boom"); }, kAllStay,
                    "enter Probe,stay Probe,stay Probe", "enter Probe,stay Probe,stay Probe"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PhysicsTest, ThrowingHandlerIsLoggedWithItsObject) {
  Box("Probe", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Kinematic);
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Log(zone).onEnter = [](ContactLog&, Collider&) { throw std::runtime_error("boom"); };
  log::Capture capture;
  Steps(1);
  EXPECT_TRUE(capture.Contains("core: ContactLog.OnTriggerEnter on Zone: boom"));
}

TEST_F(PhysicsTest, ObjectCreatedInsideAHandlerJoinsAtTheNextStep) {
  GameObject& probe = Box("Probe", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Kinematic);
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* made = nullptr;
  // The handler reads `made` so that only one object is created, and the pointer is used after the
  // step to reach its log.
  Log(zone).onEnter = [&](ContactLog&, Collider&) {
    if (!made) made = &Box("Made", {0, 0, 0}, {2, 2, 2}, true);
  };
  Steps(1);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(Log(*made).events.empty());
  Steps(1);
  EXPECT_EQ(Log(*made).Joined(), "enter Probe");
  // Enters of a step come before its stays.
  EXPECT_EQ(Log(probe).Joined(), "enter Zone,enter Made,stay Zone");
}

TEST_F(PhysicsTest, DestroyedObjectLeavesPhysicsBeforeTheNextStepOfTheSameFrame) {
  GameObject& probe = Box("Probe", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Kinematic);
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Steps(1);
  // The zone is only marked here and goes at the end of the frame, but the three steps inside that
  // frame must already skip it: the probe logs neither a stay nor an exit, and one collider, its
  // own, is left.
  world.Destroy(zone);
  world.Tick(3 * kStep);  // three steps before the frame's end removes the object
  EXPECT_EQ(Log(probe).Joined(), "enter Zone");
  EXPECT_EQ(PhysicsWorld::In(world).colliderCount(), 1u);
}

}  // namespace
}  // namespace sb::test
