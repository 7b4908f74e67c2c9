#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/core/Assert.h"

namespace sb::test {
namespace {

// A collider whose kind of shape can be changed under the physics world's feet.
class Shifting : public Collider {
  SB_COMPONENT(Shifting)
 public:
  ColliderShape::Kind kind = ColliderShape::Box;
  ColliderShape shape() const override { return {kind, Vec3(2.f), 1.f}; }
};

std::vector<std::string>& Failures() {
  static std::vector<std::string> failures;
  return failures;
}

// Misuse of the physics world asserts; where the handler carries on (release builds), nothing is
// done: the matrix and the shapes stay as they were.
struct PhysicsMisuse : PhysicsTest {
  void SetUp() override {
    Failures().clear();
    previous = SetAssertHandler([](const AssertFailure& f) { Failures().emplace_back(f.message); });
  }
  void TearDown() override { SetAssertHandler(previous); }
  AssertHandler previous = nullptr;
};

TEST_F(PhysicsMisuse, ALayerOutOfRangeChangesNoPairAndReadsAsColliding) {
  PhysicsWorld& physics = PhysicsWorld::In(world);
  physics.IgnoreLayerCollision(32, 0);
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(-1, 0));
  EXPECT_EQ(Failures(), (std::vector<std::string>{"PhysicsWorld::IgnoreLayerCollision: a layer out of 0..31",
                                                  "PhysicsWorld::GetIgnoreLayerCollision: a layer out of 0..31"}));
  for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer)
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(layer, 0));
}

TEST_F(PhysicsMisuse, AColliderThatChangesItsKindOfShapeKeepsItsFirstShape) {
  GameObject& zone = world.CreateObject("Zone");
  auto& shifting = zone.AddComponent<Shifting>();
  shifting.isTrigger = true;
  // In the box's corner, outside the sphere of the same width.
  GameObject& probe = Box("Probe", {0.9f, 0.9f, 0.9f}, {0.1f, 0.1f, 0.1f}, false, Body::Kinematic);
  Steps(1);
  shifting.kind = ColliderShape::Sphere;
  shifting.Refresh();
  Steps(1);
  ASSERT_FALSE(Failures().empty());
  EXPECT_EQ(Failures().front(), "physics: a collider changed its kind of shape");
  EXPECT_EQ(Log(probe).Joined(), "enter Zone,stay Zone");
}

#ifndef NDEBUG
using PhysicsDeathTest = PhysicsTest;

TEST_F(PhysicsDeathTest, MisuseStopsADebugBuildWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(PhysicsWorld::In(world).IgnoreLayerCollision(0, 40), "a layer out of 0..31");
  auto& shifting = world.CreateObject("Zone").AddComponent<Shifting>();
  Steps(1);
  shifting.kind = ColliderShape::Sphere;
  shifting.Refresh();
  EXPECT_DEATH(Steps(1), "a collider changed its kind of shape");
}
#endif

}  // namespace
}  // namespace sb::test
