/*
 * Tests how rigid bodies answer to forces, impulses, torques, direct placement and changes of
 * shape, and whether a whole simulation can be repeated. Most tests build a few boxes through the
 * fixture, run a step so that the body exists, act on it, and compare the result after further
 * steps. The last test builds worlds of its own from a seed and compares final poses exactly.
 */
#include "PhysicsTestKit.h"
#include "platform/physics/SphereCollider.h"

namespace sb::test {
namespace {

void ExpectNear(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// A free 1 kg box of size (1, 2, 3), gravity and drag off: principal inertia m/12 × (13, 10, 5).
const Vec3 kInertia = Vec3(13, 10, 5) / 12.f;

// With `torque` set, `amount` goes to AddTorque and both expectations are angular velocities,
// otherwise it goes to AddForce and they are linear ones.
struct PushCase {
  const char* name;
  bool torque;
  ForceMode mode;
  Vec3 amount;
  Vec3 expectedAtOnce;  // velocity (or angular velocity) right after the call
  Vec3 expectedAfterStep;
};

class Push : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, ChangesVelocityByAmountOverMassOrInertia) {
  const PushCase& c = GetParam();
  GameObject& o = Box("Body", {0, 0, 0}, {1, 2, 3}, false, Body::Dynamic);
  Rigidbody& rb = Rb(o);
  rb.useGravity = false;
  // Damping would shrink the spin during the step, and the expected values below leave no room for
  // it.
  rb.angularDrag = 0;
  Steps(1);  // the body is built and its inertia known
  ExpectNear(rb.inertiaTensor(), kInertia, "inertia");
  if (c.torque)
    rb.AddTorque(c.amount, c.mode);
  else
    rb.AddForce(c.amount, c.mode);
  ExpectNear(c.torque ? rb.angularVelocity : rb.velocity, c.expectedAtOnce, "at once");
  Steps(1);
  ExpectNear(c.torque ? rb.angularVelocity : rb.velocity, c.expectedAfterStep, "after the step");
}

// A force acts over time: 100 * 0.02 s / 1 kg = 2 after the step and nothing at once. An impulse
// changes velocity immediately and the step adds nothing more. For torque the divisor is the
// inertia of each axis, so a unit impulse gives 12/13, 12/10 and 12/5, about 0.92, 1.2 and 2.4,
// and a unit torque over one step gives 0.02 times that.
INSTANTIATE_TEST_SUITE_P(
    Cases, Push,
    ::testing::Values(PushCase{"ForceOverOneStep", false, ForceMode::Force, {0, 100, 0}, {0, 0, 0}, {0, 2, 0}},
                      PushCase{"ImpulseAtOnce", false, ForceMode::Impulse, {0, 100, 0}, {0, 100, 0}, {0, 100, 0}},
                      PushCase{"TorqueOverOneStep", true, ForceMode::Force, {1, 1, 1}, {0, 0, 0}, kStep / kInertia},
                      PushCase{
                          "TorqueImpulseAtOnce", true, ForceMode::Impulse, {1, 1, 1}, 1.f / kInertia, 1.f / kInertia}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PhysicsTest, TorqueImpulseBeforeTheFirstStepWaitsForTheInertia) {
  GameObject& o = Box("Body", {0, 0, 0}, {1, 2, 3}, false, Body::Dynamic);
  Rb(o).useGravity = false;
  Rb(o).angularDrag = 0;
  // No step has run, so the inertia needed to turn this into spin is not known yet. The impulse
  // must be kept and applied in the first step, neither dropped nor divided by a placeholder.
  Rb(o).AddTorque({1, 1, 1}, ForceMode::Impulse);
  Steps(1);
  ExpectNear(Rb(o).angularVelocity, 1.f / kInertia, "after the first step");
}

TEST_F(PhysicsTest, FallingBoxHitsTheGroundOnceOnBothSidesAndRestsOnIt) {
  GameObject& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
  GameObject& box = Box("Crate", {0, 3, 0}, {1, 1, 1}, false, Body::Dynamic);
  // Three seconds. The ground's top is at y = 0, so the crate falls 2.5 units and comes to rest
  // with its centre at 0.5. The logs must hold one hit each, so lasting contact may not be
  // reported as new hits.
  Steps(150);
  EXPECT_EQ(Log(box).events, std::vector<std::string>{"hit Ground"});
  EXPECT_EQ(Log(ground).events, std::vector<std::string>{"hit Crate"});
  const Collision& onBox = Log(box).lastCollision;
  // `rigidbody` is that of the other side: null for the crate, as the ground has no body, and the
  // crate's body for the ground.
  EXPECT_EQ(onBox.rigidbody, nullptr);
  EXPECT_EQ(Log(ground).lastCollision.rigidbody, &Rb(box));
  ASSERT_GT(onBox.contactCount, 0);
  EXPECT_GT(onBox.contacts[0].normal.y, 0.99f);  // from the ground towards the box
  EXPECT_LT(onBox.contacts[0].separation, 0.f);
  EXPECT_GT(onBox.relativeVelocity.y, 5.f);  // the ground rises towards the falling box
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(Rb(box).velocity), 0.f, 0.05f);
}

TEST_F(PhysicsTest, RestingBodyNeverSleeps) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
  GameObject& box = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, false, Body::Dynamic);
  Steps(200);  // four seconds at rest: Bullet would have put it to sleep after two
  // In Bullet an impulse alone does not wake a sleeping body, so a crate that had gone to sleep
  // would stay put. Five steps last 0.1 s, in which a speed of 3 covers at most 0.3 units, less
  // what friction takes.
  Rb(box).AddForce({3, 0, 0}, ForceMode::Impulse);
  Steps(5);
  EXPECT_GT(box.transform().position().x, 0.1f);
}

TEST_F(PhysicsTest, GameCodeMovingADynamicBodyPlacesIt) {
  GameObject& box = Box("Crate", {0, 0, 0}, {1, 1, 1}, false, Body::Dynamic);
  Rb(box).useGravity = false;
  Steps(1);
  // The new position has to reach the body before the step integrates, and the step's write-back
  // must not overwrite it. The velocity then adds 1 * 0.02 to x.
  box.transform().SetPosition({4, 5, 6});
  Rb(box).velocity = {1, 0, 0};
  Steps(1);
  ExpectNear(box.transform().position(), Vec3(4 + kStep, 5, 6), "placed, then moved one step");
}

// A moving body's shape is not refreshed after its own write-backs, only after real changes: each
// way of growing it must still reach the trigger beside it.
enum class Grow { ColliderSize, OwnScale, ParentScale };

class GrowingBody : public PhysicsTest, public ::testing::WithParamInterface<Grow> {};

TEST_P(GrowingBody, ReachesTheTriggerBesideIt) {
  // The trigger begins at x = 1.5 and the crate ends at 0.5. Made four times as wide, the crate
  // reaches x = 2 and overlaps it.
  GameObject& sweet = Box("Sweet", {2, 0, 0}, {1, 1, 1}, true);
  GameObject& holder = world.CreateObject("Holder");
  GameObject& crate = Box("Crate", {0, 0, 0}, {1, 1, 1}, false, Body::Dynamic);
  crate.transform().SetParent(&holder.transform());
  Rb(crate).useGravity = false;
  Rb(crate).velocity = {0.01f, 0, 0};  // written back every step
  Steps(5);
  // Five steps of drift move the crate by only 0.001, so an enter seen later can come only from
  // the growth.
  ASSERT_EQ(Log(sweet).Joined(), "");
  switch (GetParam()) {
    case Grow::ColliderSize:
      crate.GetComponent<BoxCollider>()->size = {4, 1, 1};
      break;
    case Grow::OwnScale:
      crate.transform().SetLocalScale({4, 1, 1});
      break;
    case Grow::ParentScale:
      holder.transform().SetLocalScale({4, 1, 1});
      break;
  }
  Steps(2);
  EXPECT_EQ(Log(sweet).Count("enter"), 1) << Log(sweet).Joined();
}

std::string GrowName(const ::testing::TestParamInfo<Grow>& growInfo) {
  // Indexed by the enum's value, so the names must stay in the order of Grow, and a new way needs
  // its name at the same position.
  static const char* const kNames[] = {"ColliderSize", "OwnScale", "ParentScale"};
  return kNames[int(growInfo.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, GrowingBody, ::testing::Values(Grow::ColliderSize, Grow::OwnScale, Grow::ParentScale),
                         GrowName);

struct Placed {
  Vec3 position;
  Quat rotation;
};

// Thirty boxes and spheres dropped into a heap from seeded random places.
std::vector<Placed> RunHeap(uint64_t seed) {
  World world(WorldSettings{.seed = seed});
  GameObject& ground = world.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {10, 1, 10};
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 30; ++i) {
    GameObject& o = world.CreateObject("Piece");
    Random& r = world.random();
    // The braces matter: elements of a braced list are evaluated from left to right, while the
    // order of plain function arguments is open. The draws therefore always land on the same
    // coordinates for a given seed.
    o.transform().SetPosition({r.Range(-1.f, 1.f), r.Range(0.5f, 6.f), r.Range(-1.f, 1.f)});
    o.transform().SetEulerAngles({r.Range(0.f, 360.f), r.Range(0.f, 360.f), 0});
    if (i % 3 == 0)
      o.AddComponent<SphereCollider>().radius = 0.3f;
    else
      o.AddComponent<BoxCollider>().size = {0.4f, 0.6f, 0.5f};
    // Given before the first step, so this spin too waits until the inertia is known.
    o.AddComponent<Rigidbody>().AddTorque(r.InsideUnitSphere(), ForceMode::Impulse);
    pieces.push_back(&o);
  }
  for (int i = 0; i < 120; ++i) world.Tick(kStep);
  std::vector<Placed> poses;
  for (GameObject* o : pieces) poses.push_back({o->transform().position(), o->transform().rotation()});
  return poses;
}

// Compares with exact equality on purpose: contacts in a heap amplify tiny differences, so a
// tolerance would only hide a run that had begun to diverge.
TEST(PhysicsDeterminism, SameSeedGivesTheSamePosesRunAfterRun) {
  std::vector<Placed> first = RunHeap(7);
  std::vector<Placed> second = RunHeap(7);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, second[i].position) << "piece " << i;
    EXPECT_EQ(first[i].rotation, second[i].rotation) << "piece " << i;
  }
  // Guards against a heap that ignores its seed, which would pass the loop above without proving
  // anything.
  EXPECT_NE(RunHeap(8)[0].position, first[0].position);  // the seed matters
}

}  // namespace
}  // namespace sb::test
