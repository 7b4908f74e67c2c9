/*
 * Checks the geometry of the built-in shapes and how a mesh library finds, registers and combines
 * them. The parameterized suite looks up seven names in the shared library and walks each mesh's
 * vertices and index triples. The library tests each use a local MeshLibrary and register
 * factories that assemble a mesh with MeshBuilder, then compare triangle counts and pointers
 * returned by Find. The last test calls a shape function directly, with no library involved.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshShapes.h"

namespace sb::test {
namespace {

class BuiltInShape : public ::testing::TestWithParam<const char*> {};

// Unit sized and centred, unit normals, and every triangle winding outward (as the GL backend's
// culling expects).
TEST_P(BuiltInShape, FitsTheUnitCubeWithOutwardTrianglesAndUnitNormals) {
  auto mesh = MeshLibrary::Shared().Find(GetParam());
  ASSERT_NE(mesh, nullptr);
  ASSERT_GT(mesh->triangleCount(), 0u);
  // The bounds start inverted, so the first vertex replaces both.
  Vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : mesh->vertices()) {
    lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
  }
  // The sum hi + lo is twice the centre of the bounds, so it is zero when the shape is centred on
  // the origin.
  EXPECT_LE(glm::length(hi + lo), 1e-4f) << "not centred";
  // Only the longest side must be 1, which leaves room for shapes that are flatter along another
  // axis.
  EXPECT_NEAR(std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}), 1.f, 1e-4f);
  const auto& idx = mesh->indices();
  for (size_t t = 0; t < idx.size(); t += 3) {
    const MeshVertex &a = mesh->vertices()[idx[t]], &b = mesh->vertices()[idx[t + 1]],
                     &c = mesh->vertices()[idx[t + 2]];
    Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The cross product follows the winding and the summed normals point out of the surface, so a
    // flipped triangle gives a negative dot product. A triangle with no area gives 0 and passes.
    EXPECT_GE(glm::dot(face, a.normal + b.normal + c.normal), -1e-6f) << "triangle " << t / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltInShape,
                         ::testing::Values("box", "rounded_box", "sphere", "cylinder", "cone", "torus", "capsule"));

TEST(MeshLibrary, SharesOneMeshPerNameAndTakesNewShapes) {
  MeshLibrary library;
  EXPECT_EQ(library.Find("sphere"), library.Find("sphere"));
  EXPECT_EQ(library.Find("lollipop"), nullptr);
  library.Register("lollipop", [] {
    MeshBuilder b;
    b.Append(*shapes::Sphere(), glm::translate(Mat4(1.f), Vec3(0.f, 0.5f, 0.f)));
    b.Append(*shapes::Cylinder(0.1f, 1.f), Mat4(1.f));
    return b.Build();
  });
  auto lollipop = library.Find("lollipop");
  ASSERT_NE(lollipop, nullptr);
  // Append keeps all triangles of both parts. The appended cylinder has other dimensions than the
  // default one, so equal counts also need a tessellation that does not depend on size.
  EXPECT_EQ(lollipop->triangleCount(), shapes::Sphere()->triangleCount() + shapes::Cylinder()->triangleCount());
}

TEST(MeshLibrary, AShapeMayBeBuiltOfOtherShapesOfTheLibrary) {
  MeshLibrary library;
  // The factory calls Find on the very library that is running it, so the library must allow a
  // nested lookup while a shape is being made.
  library.Register("pair", [&library] {
    MeshBuilder b;
    for (float x : {-1.f, 1.f}) b.Append(*library.Find("box"), glm::translate(Mat4(1.f), Vec3(x, 0.f, 0.f)));
    return b.Build();
  });
  auto pair = library.Find("pair");
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->triangleCount(), 2 * library.Find("box")->triangleCount());
  EXPECT_EQ(library.Find("pair"), pair) << "made once";
}

TEST(MeshShapes, RoundedBoxKeepsItsSizeAndRoundsItsCorners) {
  // The size is the full extent, so the faces lie at 1, 0.5 and 0.25. The sharp half-diagonal is
  // about 1.146; with radius 0.2 the corner reaches about 0.856 + 0.2 = 1.056, below the limit of
  // 1.096.
  auto mesh = shapes::RoundedBox({2.f, 1.f, 0.5f}, 0.2f);
  float farthest = 0.f;
  Vec3 hi(0.f);
  for (const MeshVertex& v : mesh->vertices()) {
    farthest = std::max(farthest, glm::length(v.position));
    hi = glm::max(hi, v.position);
  }
  EXPECT_NEAR(hi.x, 1.f, 1e-5f);
  EXPECT_NEAR(hi.z, 0.25f, 1e-5f);
  // A sharp corner would sit at the half-diagonal; rounding pulls it in.
  EXPECT_LT(farthest, glm::length(Vec3(1.f, 0.5f, 0.25f)) - 0.05f);
}

}  // namespace
}  // namespace sb::test
