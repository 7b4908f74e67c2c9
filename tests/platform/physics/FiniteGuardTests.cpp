/*
 * Feeds NaN or infinity into positions, rotations, velocities, forces, torques and a collider
 * size, and checks that the physics refuses the value, logs an error naming the object, and
 * carries on from the last good state. Each case lets one normal step pass, spoils a single
 * object, then runs two more steps. The event log shows that contact was never lost, and for
 * dynamic probes the pose and velocity are compared as well.
 */
#include <limits>

#include "PhysicsTestKit.h"
#include "platform/core/Log.h"

namespace sb::test {
namespace {

// NaN compares unequal to everything, itself included, and infinity passes an ordinary "greater
// than" check, so the cases use both kinds and spread them over different axes.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A probe (with or without a body, gravity off) inside a static zone; one of the two is handed a
// value Bullet cannot take after the first step.
struct BadValueCase {
  // `refused` is the middle part of the expected message, between "refused a non-finite" and the
  // object's path, so it must match the logged wording exactly.
  const char* name;
  Body probeBody;
  bool spoilZone;  // otherwise the probe
  void (*spoil)(GameObject&);
  const char* refused;  // what the error names
};

class BadValue : public PhysicsTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValue, IsRefusedWithAnErrorAndTheObjectStaysWhereItWas) {
  const BadValueCase& c = GetParam();
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  // The probe sits half a unit off the centre, so a body wrongly reset to the origin would fail
  // the position check below by 0.5.
  GameObject& probe = Box("Probe", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, false, c.probeBody);
  // Without this a dynamic probe would fall, and neither its place nor its zero velocity could be
  // compared with the start.
  if (c.probeBody == Body::Dynamic) Rb(probe).useGravity = false;
  Steps(1);
  // The capture starts after the clean first step and before the value is spoiled, so it covers
  // the call itself as well as the two steps after it. A refusal may be logged in either place.
  log::Capture capture;
  c.spoil(c.spoilZone ? zone : probe);
  Steps(2);
  std::string path = (c.spoilZone ? zone : probe).Path();
  EXPECT_TRUE(capture.Contains(std::string("physics: refused a non-finite ") + c.refused + " for " + path))
      << (capture.lines().empty() ? "nothing logged" : capture.lines().front());
  // Nothing left the zone, and a body is still where it was.
  EXPECT_EQ(Log(probe).Joined(), "enter Zone,stay Zone,stay Zone");
  // Kinematic probes and cases that spoil the zone skip these checks and rely on the event log
  // alone. The velocity must be exactly zero, the value it had before the bad one was written.
  if (c.probeBody == Body::Dynamic && !c.spoilZone) {
    EXPECT_LT(glm::length(probe.transform().position() - Vec3(0.5f, 0, 0)), 1e-5f);
    EXPECT_EQ(Rb(probe).velocity, Vec3(0.f));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadValue,
    ::testing::Values(BadValueCase{"StaticPosition", Body::Kinematic, true,
                                   [](GameObject& o) {
                                     o.transform().SetPosition({kNaN, 0, 0});
                                   },
                                   "position or rotation"},
                      BadValueCase{"KinematicPosition", Body::Kinematic, false,
                                   [](GameObject& o) {
                                     o.transform().SetPosition({0, kInf, 0});
                                   },
                                   "position or rotation"},
                      BadValueCase{"DynamicPosition", Body::Dynamic, false,
                                   [](GameObject& o) {
                                     o.transform().SetPosition({0, 0, -kInf});
                                   },
                                   "position or rotation"},
                      BadValueCase{"DynamicRotation", Body::Dynamic, false,
                                   [](GameObject& o) { o.transform().SetRotation(Quat(kNaN, 0, 0, 0)); },
                                   "position or rotation"},
                      BadValueCase{"Velocity", Body::Dynamic, false,
                                   [](GameObject& o) {
                                     o.GetComponent<Rigidbody>()->velocity = {kInf, 0, 0};
                                   },
                                   "velocity"},
                      BadValueCase{"AngularVelocity", Body::Dynamic, false,
                                   [](GameObject& o) {
                                     o.GetComponent<Rigidbody>()->angularVelocity = {0, kNaN, 0};
                                   },
                                   "velocity"},
                      BadValueCase{"Force", Body::Dynamic, false,
                                   [](GameObject& o) {
                                     o.GetComponent<Rigidbody>()->AddForce({kNaN, 0, 0});
                                   },
                                   "force"},
                      BadValueCase{"Impulse", Body::Dynamic, false,
                                   [](GameObject& o) {
                                     o.GetComponent<Rigidbody>()->AddForce({0, kInf, 0}, ForceMode::Impulse);
                                   },
                                   "force"},
                      BadValueCase{"Torque", Body::Dynamic, false,
                                   [](GameObject& o) {
                                     o.GetComponent<Rigidbody>()->AddTorque({0, 0, kNaN});
                                   },
                                   "torque"},
                      BadValueCase{"ForcesSummingToInfinity", Body::Dynamic, false,
                                   [](GameObject& o) {
                                     auto* rb = o.GetComponent<Rigidbody>();
                                     // Each force is finite, but a float ends near 3.4e38, so
                                     // their sum of 6e38 overflows to infinity. A check on each
                                     // single call lets both through, and only a check on the
                                     // total can catch it, which is why the expected wording is
                                     // "force or torque" and not "force".
                                     rb->AddForce({3e38f, 0, 0});
                                     rb->AddForce({3e38f, 0, 0});
                                   },
                                   "force or torque"},
                      BadValueCase{"Size", Body::Kinematic, true,
                                   [](GameObject& o) {
                                     o.GetComponent<BoxCollider>()->size = {kNaN, 1, 1};
                                     // The zone has no body, so the new size is handed over by an
                                     // explicit Refresh.
                                     o.GetComponent<BoxCollider>()->Refresh();
                                   },
                                   "collider size or centre"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace sb::test
