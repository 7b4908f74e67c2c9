// The run's hand-made shapes: knife parts, cut pieces, the finish bag and the reward models.
#include <gtest/gtest.h>

#include "course/SweetMeshes.h"
#include "platform/render/MeshLibrary.h"
#include "run/KnifeMeshes.h"
#include "run/PieceMeshes.h"

namespace sb::test {
namespace {

std::vector<std::string> RunMeshNames() {
  RegisterKnifeMeshes();
  RegisterPieceMeshes();
  std::vector<std::string> names;
  for (int m = 0; m < kKnifeModels; ++m)
    for (const char* part : {"blade", "edge", "fittings", "handle"})
      names.push_back("knife_" + KnifeModelName(m) + "_" + part);
  for (int d = 0; d < kChocolateDesigns; ++d) names.push_back(ChocoCrumbMesh(d)), names.push_back(ChocolateBarMesh(d));
  for (const char* n :
       {"knife_royal_gem", "knife_sakura_wrap", "waffle_crumb", "candy_shard", "candy_chip", "candy_spiral_piece",
        "oreo_quarter", "kinder_chunk", "kinder_chunk_cream", "nut_half", "nut_half_face", "gift_bag", "gift_bag_trim",
        "gift_bag_tissue", "gift_bag_ribbon", "marmalade_slab", "shine_rays"})
    names.push_back(n);
  return names;
}

// Σ (centroid · normal) × area / 3 over the triangles: the enclosed volume when faces point
// outwards, smaller or negative when some were turned inside out (and culled from the camera).
float SignedVolume(const Mesh& mesh) {
  float volume = 0.f;
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
    volume += glm::dot(a, glm::cross(b, c)) / 6.f;
  }
  return volume;
}

class RunMesh : public ::testing::TestWithParam<std::string> {};

TEST_P(RunMesh, IsMadeOfOutwardFacesWithUnitNormals) {
  auto mesh = MeshLibrary::Shared().Find(GetParam());
  ASSERT_NE(mesh, nullptr);
  ASSERT_GT(mesh->triangleCount(), 0u);
  bool flat = true;
  for (const MeshVertex& v : mesh->vertices()) {
    ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
    flat = flat && v.position.z == 0.f;
  }
  if (flat) {  // a flat shape must face the camera
    for (const MeshVertex& v : mesh->vertices()) ASSERT_LT(v.normal.z, -0.99f);
  } else {
    EXPECT_GT(SignedVolume(*mesh), 0.f);
  }
  EXPECT_LT(mesh->boundingRadius(), 4.5f) << "the bag stands 4.2 tall; the rest is smaller";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RunMesh, ::testing::ValuesIn(RunMeshNames()),
                         [](const auto& testInfo) { return testInfo.param; });

// From the camera a blade must read as one: as long as the holder's collider, wide at the heel
// and closing to a point at the tip.
TEST(KnifeMeshes, EveryBladeTapersFromAWideHeelToAPoint) {
  RegisterKnifeMeshes();
  for (int m = 0; m < kKnifeModels; ++m) {
    std::vector<MeshVertex> blade;
    for (const char* part : {"_blade", "_edge"}) {
      auto mesh = MeshLibrary::Shared().Find("knife_" + KnifeModelName(m) + part);
      blade.insert(blade.end(), mesh->vertices().begin(), mesh->vertices().end());
    }
    float tipY = 0.f, heelLeft = 1e9f, heelRight = -1e9f, tipLeft = 1e9f, tipRight = -1e9f;
    for (const MeshVertex& v : blade) tipY = std::min(tipY, v.position.y);
    for (const MeshVertex& v : blade) {
      float x = v.position.x;
      if (v.position.y < tipY + 0.05f) tipLeft = std::min(tipLeft, x), tipRight = std::max(tipRight, x);
      if (v.position.y > -0.01f) heelLeft = std::min(heelLeft, x), heelRight = std::max(heelRight, x);
    }
    EXPECT_GT(-tipY, 2.2f) << KnifeModelName(m);
    EXPECT_LT(-tipY, 2.75f) << KnifeModelName(m);
    EXPECT_GT(heelRight - heelLeft, 0.25f) << KnifeModelName(m) << " heel";
    EXPECT_LT(tipRight - tipLeft, 0.05f) << KnifeModelName(m) << " tip";
  }
}

}  // namespace
}  // namespace sb::test
