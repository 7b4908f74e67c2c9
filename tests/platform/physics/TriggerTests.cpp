#include <cmath>

#include "PhysicsTestKit.h"

namespace sb::test {
namespace {

// A box climbs straight through a trigger slab lying across its path, one step at a time.
struct PassCase {
  const char* name;
  Body moverBody;
  float moverHeight;
  float speed;
  float triggerThickness;
  float maxSweep;  // PhysicsWorld::maxSweepDistance; 0 turns the sweep off
  bool expectEvents;
  bool colliderOnChild = false;  // the knife's way: body on the root, box on the blade holder
};

class PassThrough : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThrough, EntersOnceStaysEachStepInsideAndExitsOnce) {
  const PassCase& c = GetParam();
  GameObject& mover = c.colliderOnChild ? world.CreateObject("Knife")
                                        : Box("Mover", {0, -1.5f, 0}, {0.5f, c.moverHeight, 0.5f}, false, c.moverBody);
  if (c.colliderOnChild) {
    mover.transform().SetPosition({0, -1.5f, 0});
    mover.AddComponent<Rigidbody>().isKinematic = true;
    Box("Mover", {0, -1.5f, 0}, {0.5f, c.moverHeight, 0.5f}, false).transform().SetParent(&mover.transform());
  }
  mover.AddComponent<Mover>().velocity = {0, c.speed, 0};
  GameObject& blade = c.colliderOnChild ? *mover.GetChild(0) : mover;
  GameObject& slab = Box("Slab", {0, 0, 0}, {2, c.triggerThickness, 2}, true);
  PhysicsWorld::In(world).SetMaxSweepDistance(c.maxSweep);

  // Steps that end with the two boxes overlapping (start and speed keep clear of exact touching).
  float reach = (c.moverHeight + c.triggerThickness) / 2;
  std::vector<std::string> expected;
  int inside = 0;
  while (mover.transform().position().y < 1.5f) {
    world.Tick(kStep);
    bool overlaps = std::fabs(mover.transform().position().y) < reach;
    if (overlaps)
      expected.push_back(inside++ == 0 ? "enter" : "stay");
    else if (!expected.empty() && expected.back() != "exit")
      expected.push_back("exit");
  }
  if (c.expectEvents && inside == 0) expected = {"enter", "exit"};  // jumped over: the sweep saw it
  if (!c.expectEvents) expected.clear();

  for (auto [log, other] : {std::pair{&Log(slab), "Mover"}, std::pair{&Log(blade), "Slab"}}) {
    std::vector<std::string> want;
    for (auto& e : expected) want.push_back(e + " " + other);
    EXPECT_EQ(log->events, want) << "log of the " << (log == &Log(slab) ? "slab" : "mover");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassThrough,
    ::testing::Values(
        PassCase{"KinematicBox", Body::Kinematic, 1.f, 4.5f, 1.f, 2.f, true},
        PassCase{"StaticBoxAgainstStaticTrigger", Body::None, 1.f, 4.5f, 1.f, 2.f, false},
        PassCase{"KnifeBladeAt10PerSecondThroughThinTrigger", Body::Kinematic, 0.3f, 10.f, 0.1f, 2.f, true},
        PassCase{"ThinnerBladeJumpingTheTrigger", Body::Kinematic, 0.05f, 10.f, 0.1f, 2.f, true},
        PassCase{"ThinnerBladeWithoutSweepMissesIt", Body::Kinematic, 0.05f, 10.f, 0.1f, 0.f, false},
        PassCase{"ThinnerBladeOnChildOfKinematicRoot", Body::Kinematic, 0.05f, 10.f, 0.1f, 2.f, true, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PhysicsTest, TemplatesStayOutOfPhysicsAndCopiesJoin) {
  GameObject& tmpl = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  tmpl.transform().SetParent(&world.templates().transform());
  GameObject& probe = Box("Probe", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Kinematic);
  Steps(1);
  EXPECT_TRUE(Log(probe).events.empty());
  world.Instantiate(tmpl);
  Steps(1);
  EXPECT_EQ(Log(probe).Joined(), "enter Zone");
}

TEST_F(PhysicsTest, TeleportIsNotSweptThroughWhatLiesBetween) {
  GameObject& mover = Box("Mover", {0, -5, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Kinematic);
  GameObject& slab = Box("Slab", {0, 0, 0}, {2, 0.1f, 2}, true);
  Steps(1);
  mover.transform().SetPosition({0, 5, 0});
  Steps(2);
  EXPECT_TRUE(Log(slab).events.empty());
}

TEST_F(PhysicsTest, ColliderFollowsLossyScaleAndCentre) {
  GameObject& parent = world.CreateObject("Parent");
  parent.transform().SetLocalScale({4, 4, 4});
  GameObject& zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  zone.transform().SetParent(&parent.transform(), false);  // keeps local values: scaled by 4
  // 1.6 away: outside a unit box, inside one scaled by 4 (half extent 2).
  GameObject& probe = Box("Probe", {1.6f, 0, 0}, {0.1f, 0.1f, 0.1f}, false, Body::Kinematic);
  Steps(1);
  // A centre offset moves the box with the scale: 1 × 4 to the left leaves the probe outside.
  zone.GetComponent<BoxCollider>()->center = {-1, 0, 0};
  zone.GetComponent<BoxCollider>()->Refresh();  // a static collider's fields are not polled
  Steps(1);
  EXPECT_EQ(Log(probe).Joined(), "enter Zone,exit Zone");
}

TEST_F(PhysicsTest, StaticColliderFollowsItsParentsMovesAndLeavesWhenDestroyed) {
  GameObject& parent = world.CreateObject("Parent");
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  zone.transform().SetParent(&parent.transform());
  GameObject& probe = Box("Probe", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Kinematic);
  Steps(2);
  parent.transform().SetPosition({10, 0, 0});  // a placement far away: no sweep
  Steps(1);
  parent.transform().SetPosition({0, 0, 0});
  Steps(1);
  world.Destroy(parent);
  world.Tick(2 * kStep);
  EXPECT_EQ(Log(probe).Joined(), "enter Zone,stay Zone,exit Zone,enter Zone");
  EXPECT_EQ(PhysicsWorld::In(world).colliderCount(), 1u);
}

TEST_F(PhysicsTest, DisabledColliderLeavesWithoutExitAndReentersWhenEnabled) {
  GameObject& probe = Box("Probe", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Kinematic);
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Steps(2);
  zone.GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(2);
  zone.GetComponent<BoxCollider>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Log(probe).Joined(), "enter Zone,stay Zone,enter Zone");
}

}  // namespace
}  // namespace sb::test
