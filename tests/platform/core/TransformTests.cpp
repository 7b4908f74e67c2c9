/*
 * Checks the conversion between Euler angles and quaternions, and the poses of objects under
 * parents. Angles are in degrees and read back from 0 up to 360. Changing a parent keeps the world
 * pose, so the local values are what change, and the active state is worked out anew from the new
 * parent.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace sb {
namespace {

void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct EulerCase {
  Vec3 in, readBack;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, LiesInZeroTo360AndRebuildsTheSameRotation) {
  Vec3 e = EulerFromQuat(QuatFromEuler(GetParam().in));
  ExpectVec(e, GetParam().readBack);
  Quat a = QuatFromEuler(GetParam().in), b = QuatFromEuler(e);
  // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f);
}

// Negative angles come back with 360 added, as -30 becomes 330, and 370 comes back as 10.
INSTANTIATE_TEST_SUITE_P(Angles, EulerReadBack,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{0, 0, 370}, {0, 0, 10}},
                                           EulerCase{{-30, 45, -60}, {330, 45, 300}}, EulerCase{{90, 0, 0}, {90, 0, 0}},
                                           EulerCase{{0, 180, 0}, {0, 180, 0}}));

TEST(Euler, AppliesZThenXThenY) {
  // Z first turns x into y; X then leaves y... turning it into z; Y leaves it on z.
  Quat q = QuatFromEuler({90, 0, 90});
  ExpectVec(q * Vec3(1, 0, 0), Vec3(0, 0, 1));
}

TEST(Transform, WorldAndLocalThroughParents) {
  World w;
  GameObject& p = w.CreateObject("p");
  GameObject& c = w.CreateObject("c", &p);
  p.transform().SetLocalPosition({1, 2, 3});
  p.transform().SetLocalScale({2, 2, 2});
  p.transform().SetLocalEulerAngles({0, 90, 0});
  c.transform().SetLocalPosition({1, 0, 0});
  // The offset (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about Y to (0, 0, -2), then
  // moved by (1, 2, 3), which gives (1, 2, 1).
  ExpectVec(c.transform().position(), {1, 2, 1});
  c.transform().SetPosition({0, 0, 0});
  ExpectVec(c.transform().position(), {0, 0, 0});
  // The child has no rotation of its own, so it shows the parent's.
  ExpectVec(c.transform().eulerAngles(), {0, 90, 0});
}

TEST(Transform, ReparentAppendsAndKeepsWorldPose) {
  World w;
  GameObject& a = w.CreateObject("a");
  GameObject& b = w.CreateObject("b");
  GameObject& x = w.CreateObject("x", &b);
  GameObject& y = w.CreateObject("y");
  a.transform().SetLocalPosition({5, 0, 0});
  y.transform().SetLocalPosition({1, 1, 1});
  y.transform().SetParent(&b.transform());
  EXPECT_EQ(b.GetChild(1), &y);
  x.transform().SetParent(&b.transform());  // moves to the end
  // Setting the parent x already has still takes it from index 0 to the end, which moves y up.
  EXPECT_EQ(b.GetChild(0), &y);
  y.transform().SetParent(&a.transform());
  // World (1, 1, 1) less the parent's (5, 0, 0) leaves (-4, 1, 1).
  ExpectVec(y.transform().localPosition(), {-4, 1, 1});
  ExpectVec(y.transform().position(), {1, 1, 1});
  y.transform().DetachFromParent();
  EXPECT_EQ(y.parent(), nullptr);
  // Without a parent it is a root again and is found by its bare name.
  EXPECT_EQ(w.Find("y"), &y);
}

TEST(Transform, ActivationFollowsTheNewParent) {
  World w;
  GameObject& off = w.CreateObject("off");
  off.SetActive(false);
  GameObject& c = w.CreateObject("c");
  c.transform().SetParent(&off.transform());
  // The child's own flag was never changed. It counts as inactive because of its parent, and
  // detaching undoes that.
  EXPECT_FALSE(c.activeInHierarchy());
  c.transform().DetachFromParent();
  EXPECT_TRUE(c.activeInHierarchy());
}

}  // namespace
}  // namespace sb
