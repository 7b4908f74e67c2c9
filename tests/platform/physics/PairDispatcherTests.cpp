/*
 * Runs the same crowded simulation with different numbers of threads and demands results identical
 * to the last bit. A pile of mixed bodies is built, stepped 150 times and reduced to its poses,
 * the sweeping trigger's event log and the number of contact pairs. The one-thread run is the
 * reference for the others.
 */
#include <cstring>

#include "PhysicsTestKit.h"
#include "platform/physics/SphereCollider.h"

namespace sb::test {
namespace {

// A pile of boxes and balls dropped on a floor, some bodies of two parts, and a kinematic trigger
// sweeping through them: every kind of pair the dispatcher meets.
struct Pile : PhysicsTest {
  std::vector<GameObject*> bodies;
  GameObject* sweeper = nullptr;

  void Build(int threads) {
    PhysicsWorld::In(world).SetThreads(threads);
    Box("Floor", {0, -1, 0}, {20, 1, 20}, false);
    for (int i = 0; i < 60; ++i) {
      // A grid of four by four per layer, 0.6 apart in height, with a small shift in z. For i =
      // 37: x = 1 * 0.45, y = 2 * 0.6 and z = 1 * 0.45 + 0.05, so (0.45, 1.2, 0.5). The last layer
      // holds only 12 bodies.
      Vec3 at(float(i % 4) * 0.45f, float(i / 16) * 0.6f, float(i / 4 % 4) * 0.45f + 0.05f * float(i % 3));
      GameObject* o = nullptr;
      if (i % 5 == 0) {
        o = &world.CreateObject("Ball" + std::to_string(i));
        o->transform().SetPosition(at);
        o->AddComponent<SphereCollider>().radius = 0.25f;
        o->AddComponent<Rigidbody>();
      } else {
        o = &Box("Box" + std::to_string(i), at, {0.4f, 0.4f, 0.4f}, false, Body::Dynamic);
      }
      if (i % 7 == 0) o->AddComponent<BoxCollider>().center = Vec3(0.2f, 0, 0);  // a second part
      Rb(*o).angularVelocity = Vec3(0.1f * float(i % 3), 0, 0);
      bodies.push_back(o);
    }
    sweeper = &Box("Sweeper", {-2, 0.3f, 0.7f}, {0.3f, 0.3f, 0.3f}, true, Body::Kinematic);
    // At 2 units a second for 150 steps of 0.02 s the sweeper travels 6 units, from x = -2 to 4,
    // and so crosses the whole pile.
    sweeper->AddComponent<Mover>().velocity = Vec3(2, 0, 0);
  }

  // Seven floats per body in creation order, so two runs can be compared index by index.
  std::vector<float> Poses() const {
    std::vector<float> out;
    for (GameObject* o : bodies) {
      Vec3 p = o->transform().position();
      Quat q = o->transform().rotation();
      out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
  }
};

struct Outcome {
  std::vector<float> poses;
  std::string events;
  std::size_t pairs;
};

Outcome Simulate(int threads) {
  struct Case : Pile {
    // The fixture's test body is pure virtual, so an empty one is needed to create a pile, with a
    // world of its own, outside a running test.
    void TestBody() override {}
  } pile;
  pile.Build(threads);
  pile.Steps(150);
  return {pile.Poses(), PhysicsTest::Log(*pile.sweeper).Joined(), PhysicsWorld::In(pile.world).contactPairCount()};
}

TEST(PairDispatcher, AnyThreadCountGivesTheOneThreadWorldBitForBit) {
  Outcome one = Simulate(1);
  ASSERT_GT(one.pairs, 50u);  // the pile is resting on itself, not scattered
  // Without a real enter in the log, the comparison of events below could pass on two empty
  // strings.
  ASSERT_NE(one.events.find("enter Box"), std::string::npos);
  for (int threads : {2, 4, 7}) {
    Outcome many = Simulate(threads);
    // The sizes must agree first, because memcmp reads the reference's length from both arrays. It
    // compares bits, so even 0 and -0 count as different.
    ASSERT_EQ(many.poses.size(), one.poses.size());
    EXPECT_EQ(std::memcmp(many.poses.data(), one.poses.data(), one.poses.size() * sizeof(float)), 0)
        << threads << " threads";
    EXPECT_EQ(many.events, one.events) << threads << " threads";
    EXPECT_EQ(many.pairs, one.pairs) << threads << " threads";
  }
}

TEST_F(PhysicsTest, ThreadCountIsKeptWithinItsRange) {
  PhysicsWorld& physics = PhysicsWorld::In(world);
  EXPECT_EQ(physics.threads(), 1);
  physics.SetThreads(3);
  EXPECT_EQ(physics.threads(), 3);
  physics.SetThreads(0);
  EXPECT_EQ(physics.threads(), 1);
  physics.SetThreads(1000);
  EXPECT_EQ(physics.threads(), PhysicsWorld::kMaxThreads);
}

}  // namespace
}  // namespace sb::test
