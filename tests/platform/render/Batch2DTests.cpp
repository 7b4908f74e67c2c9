/*
 * Checks how a batch groups shapes into runs and how a radial fill cuts a quad. The tests add
 * shapes and then read back the batch's runs and vertices, so no OpenGL context is created. Fills
 * are judged by the summed area of their triangles, and one case also by the position and uv of
 * its vertices.
 */
#include <gtest/gtest.h>

#include "platform/render/Batch2D.h"

namespace sb::test {
namespace {

// Half the cross product of two edges is a triangle's area; the absolute value makes winding
// irrelevant. Overlapping triangles count twice, so a fill that covers a spot twice shows up as
// too large.
float Area(const Batch2D& batch) {
  float area = 0.f;
  const auto& v = batch.vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    Vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

TEST(Batch2D, ShapesWithTheSameTextureShareARun) {
  Batch2D batch;
  auto texture = Texture::Create({2, 2});
  Quad2D q = Quad2D::FromRect({0.f, 0.f}, {10.f, 10.f});
  batch.AddQuad(q, {});
  batch.AddQuad(q, {});
  batch.AddQuad(q, {}, texture);
  batch.AddQuad(q, {});
  // The first two quads merge into 12 vertices, 6 each. The last one matches them but comes after
  // the textured quad, so it opens a third run and the drawing order is kept.
  ASSERT_EQ(batch.runs().size(), 3u);
  EXPECT_EQ(batch.runs()[0].count, 12u);
  EXPECT_EQ(batch.runs()[1].texture, texture);
  batch.Clear();
  EXPECT_TRUE(batch.empty());
}

struct FillCase {
  float amount;
  float start;
  bool clockwise;
  float covered;  // fraction of the quad's area
};

class RadialFillArea : public ::testing::TestWithParam<FillCase> {};

// A square cut by a turning hand. Each eighth of a turn covers an eighth of the square; inside an
// eighth the hand meets a side, so 36 degrees past the bottom adds tan(36) / 8.
TEST_P(RadialFillArea, CoversThePartSweptByTheHand) {
  Batch2D batch;
  FillCase c = GetParam();
  batch.AddRadialQuad(Quad2D::FromRect({0.f, 0.f}, {4.f, 4.f}), {c.amount, c.start, c.clockwise}, {});
  EXPECT_NEAR(Area(batch), 16.f * c.covered, 1e-3f);
}

// The last case turns 216 degrees: 0.5 + 0.0908 of 16 is about 9.453, while a plain 0.6 would give
// 9.6 and miss the tolerance.
INSTANTIATE_TEST_SUITE_P(Cases, RadialFillArea,
                         ::testing::Values(FillCase{0.f, 0.f, true, 0.f}, FillCase{0.125f, 0.f, true, 0.125f},
                                           FillCase{0.25f, 0.f, true, 0.25f}, FillCase{0.875f, 0.f, true, 0.875f},
                                           FillCase{1.f, 0.f, true, 1.f}, FillCase{0.25f, 90.f, false, 0.25f},
                                           FillCase{0.625f, 180.f, false, 0.625f},
                                           FillCase{0.6f, 0.f, true, 0.5f + 0.7265425f / 8.f}));

TEST(Batch2D, QuarterFillFromTheTopClockwiseIsTheTopRightCorner) {
  Batch2D batch;
  batch.AddRadialQuad(Quad2D::FromRect({0.f, 0.f}, {2.f, 2.f}), {0.25f}, {});
  for (const Vertex2D& v : batch.vertices()) {
    EXPECT_GE(v.position.x, 1.f - 1e-5f);
    EXPECT_GE(v.position.y, 1.f - 1e-5f);
    // Vertices made by the cut need a uv that matches their place in the quad, or the picture
    // would shift.
    EXPECT_NEAR(v.uv.x, v.position.x / 2.f, 1e-5f);
  }
}

}  // namespace
}  // namespace sb::test
