#include "PhysicsTestKit.h"
#include "platform/physics/SphereCollider.h"

namespace sb::test {
namespace {

// Bullet also keeps manifold points for shapes a little apart (within its contact threshold, about
// 17 mm for these two): only points that touch count, so a sphere that stops just short of a
// sweet or a wall neither cuts nor hits it.
struct GapCase {
  const char* name;
  bool trigger;
  float gap;               // between the sphere and the box's face; negative: they overlap
  const char* firstEvent;  // in the box's log; null: none
};

class OnlyTouchingPointsCount : public PhysicsTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(OnlyTouchingPointsCount, ASphereMillimetresAwayMakesNoEvent) {
  const GapCase& c = GetParam();
  GameObject& box = Box("Box", {0, 0, 0}, {2, 2, 2}, c.trigger);
  GameObject& ball = world.CreateObject("Ball");
  ball.transform().SetPosition({1.5f + c.gap, 0, 0});
  ball.AddComponent<SphereCollider>().radius = 0.5f;
  auto& body = ball.AddComponent<Rigidbody>();
  body.isKinematic = c.trigger;
  body.useGravity = false;
  Steps(3);
  if (c.firstEvent) {
    ASSERT_FALSE(Log(box).events.empty());
    EXPECT_EQ(Log(box).events.front(), c.firstEvent);
  } else {
    EXPECT_EQ(Log(box).Joined(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OnlyTouchingPointsCount,
                         ::testing::Values(GapCase{"TriggerThreeMillimetresAway", true, 0.003f, nullptr},
                                           GapCase{"TriggerOverlappedByThreeMillimetres", true, -0.003f, "enter Ball"},
                                           GapCase{"WallThreeMillimetresAway", false, 0.003f, nullptr},
                                           GapCase{"WallOverlappedByThreeMillimetres", false, -0.003f, "hit Ball"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The standing course is static, row upon row of sweets and walls that touch: none of those pairs
// may even reach the narrow phase, which would otherwise measure each of them every step.
TEST_F(PhysicsTest, OverlappingStaticsNeverPairEvenWhenMovedOntoEachOther) {
  PhysicsWorld& physics = PhysicsWorld::In(world);
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& wall = Box("Wall", {0.5f, 0, 0}, {1, 1, 1}, false);
  GameObject& far = Box("Far", {10, 0, 0}, {1, 1, 1}, false);
  Steps(2);
  far.transform().SetPosition({-0.5f, 0, 0});  // onto both
  Steps(2);
  EXPECT_EQ(physics.broadphasePairCount(), 0u);
  for (GameObject* o : {&zone, &wall, &far}) EXPECT_EQ(Log(*o).Joined(), "") << o->name();

  // A body among them pairs with each of the three.
  Box("Probe", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false, Body::Kinematic);
  Steps(1);
  EXPECT_EQ(physics.broadphasePairCount(), 3u);
  EXPECT_EQ(Log(zone).Joined(), "enter Probe");
}

}  // namespace
}  // namespace sb::test
