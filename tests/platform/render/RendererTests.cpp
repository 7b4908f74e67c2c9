// What the Renderer hands the device, seen through the recording NullRenderDevice (no GL).
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace sb::test {
namespace {

struct RendererTest : ::testing::Test {
  RenderTestScene scene;
  NullRenderDevice device{{64, 64}};
  // Built on the device, so it must be declared after it; it is then also destroyed first.
  Renderer renderer{device};
};

TEST_F(RendererTest, BatchesByMeshAndMaterialWithOneDrawCallEach) {
  auto red = scene.AddMaterial("Red", kRed), green = scene.AddMaterial("Green", kGreen);
  // The two remainders mix the combinations: multiples of 6 are green spheres, odd multiples of 3
  // are red spheres, and the rest are boxes in both colours. Neighbours in creation order
  // therefore rarely belong together, and only real grouping brings 30 objects down to four draws.
  for (int i = 0; i < 30; ++i) scene.AddBox({0.f, 0.f, float(i)}, i % 2 ? red : green, i % 3 ? "box" : "sphere");
  renderer.Render(scene.world);
  // box x red, box x green, sphere x red, sphere x green.
  EXPECT_EQ(device.batches().size(), 4u);
  EXPECT_EQ(renderer.stats().drawCalls, 4);
  EXPECT_EQ(renderer.stats().meshInstances, 30);
  // Instances of a batch lie side by side from b.first on, so each is compared with the first of
  // its own batch.
  for (const MeshBatch& b : device.batches())
    for (uint32_t i = b.first + 1; i < b.first + b.count; ++i)
      EXPECT_EQ(device.instances()[i].color, device.instances()[b.first].color);
}

TEST_F(RendererTest, InstanceCarriesTheWorldMatrixAndTheOverrideOrMaterialColour) {
  auto red = scene.AddMaterial("Red", kRed);
  GameObject& parent = scene.world.CreateObject("Parent");
  parent.transform().SetPosition({1.f, 2.f, 3.f});
  MeshRenderer& box = scene.AddBox({0.f, 0.f, 0.f}, red, "box", &parent);
  // The local offset adds to the parent's position: (1, 2, 3) + (0.5, 0, 0) gives the (1.5, 2, 3)
  // expected below.
  box.transform().SetLocalPosition({0.5f, 0.f, 0.f});
  renderer.Render(scene.world);
  ASSERT_EQ(device.instances().size(), 1u);
  // Matrices are stored by column, and column 3 holds the translation.
  EXPECT_EQ(Vec3(device.instances()[0].matrix()[3]), Vec3(1.5f, 2.f, 3.f));
  EXPECT_EQ(device.instances()[0].color, kRed);
  PropertyBlock block;
  block.SetColor("_Color", kGreen);
  box.SetPropertyBlock(block);
  renderer.Render(scene.world);
  // Index 0 can only be green if the device's record starts afresh with each frame; otherwise the
  // red instance of the first render would still be there.
  EXPECT_EQ(device.instances()[0].color, kGreen);
}

TEST_F(RendererTest, ObjectsOutsideTheViewAreNotSent) {
  auto red = scene.AddMaterial("Red", kRed);
  // The one box in front of the camera shows that culling is selective and does not simply drop
  // everything.
  scene.AddBox({0.f, 0.f, 0.f}, red);
  scene.AddBox({0.f, 0.f, -10.f}, red);  // behind the camera
  scene.AddBox({50.f, 0.f, 0.f}, red);   // far to the side
  renderer.Render(scene.world);
  EXPECT_EQ(renderer.stats().meshInstances, 1);
  EXPECT_EQ(renderer.culledRenderers(), 2);
}

TEST_F(RendererTest, SmallObjectsOnScreenUseCoarserMeshes) {
  auto red = scene.AddMaterial("Red", kRed);
  // Seen from 3 units away in a 64-pixel view: about 74, 37 and 2 pixels across.
  MeshRenderer& near = scene.AddBox({0.f, 0.f, 0.f}, red, "sphere");
  // With a 60 degree view of 64 pixels, one unit at distance 1 covers about 64 / (2 x tan 30) =
  // 55.4 pixels. Size 4 at distance 3 gives 74, and size 1 at distance 1.5 gives 37.
  near.transform().SetLocalScale(Vec3(4.f));
  scene.AddBox({0.f, 0.f, -1.5f}, red, "sphere");
  scene.AddBox({0.f, 0.f, 40.f}, red, "sphere");
  renderer.Render(scene.world);
  // Name and material are the same for all three, so separate batches mean that three different
  // meshes were chosen.
  ASSERT_EQ(device.batches().size(), 3u);
  std::vector<size_t> triangles;
  for (const MeshBatch& b : device.batches()) triangles.push_back(b.mesh->triangleCount());
  // Sorted so that the test does not depend on the order in which batches are sent.
  std::sort(triangles.begin(), triangles.end());
  // The renderer's own mesh() is the full-detail one, and the largest sphere on screen must use
  // it.
  EXPECT_EQ(triangles.back(), near.mesh()->triangleCount());
  EXPECT_LT(triangles[0], triangles[1]);
  EXPECT_LT(triangles[1], triangles[2]);
}

TEST_F(RendererTest, MaterialGivesTheRendererItsOwnCopyOnlyWhenAskedFor) {
  auto red = scene.AddMaterial("Red", kRed);
  MeshRenderer& a = scene.AddBox({0.f, 0.f, 0.f}, red);
  MeshRenderer& b = scene.AddBox({0.f, 0.f, 1.f}, red);
  EXPECT_EQ(a.sharedMaterial(), red);
  // The first call to material() makes a private copy and puts it in place of the shared material,
  // so the new colour does not reach b.
  a.material().SetColor("_Color", kGreen);
  EXPECT_EQ(&a.material(), a.sharedMaterial().get());  // the same copy on every call
  EXPECT_NE(a.sharedMaterial(), red);
  EXPECT_EQ(a.sharedMaterial()->name(), "Red (Instance)");
  EXPECT_EQ(b.drawColor(), kRed);
  EXPECT_EQ(a.drawColor(), kGreen);
}

TEST_F(RendererTest, AllParticlesGoInOneDrawCall) {
  for (int i = 0; i < 3; ++i) {
    GameObject& o = scene.world.CreateObject("Sparks");
    auto& ps = o.AddComponent<ParticleSystem>();
    // Emit adds particles directly, so they can be drawn although the world never ticks.
    ps.Emit(10);
  }
  renderer.Render(scene.world);
  EXPECT_EQ(device.particles().size(), 30u);
  EXPECT_EQ(renderer.stats().drawCalls, 1);
}

TEST_F(RendererTest, OverlayPassesDrawAfterTheSceneAndTheOneFrameBatchIsCleared) {
  std::vector<int> calls;
  // A pass stays registered and runs again in each Render, while quads put straight into overlay()
  // last for one frame.
  renderer.AddOverlayPass([&](World&, Batch2D& batch) {
    calls.push_back(1);
    batch.AddQuad(Quad2D::FromRect({0.f, 0.f}, {10.f, 10.f}), kRed);
  });
  renderer.overlay().AddQuad(Quad2D::FromRect({0.f, 0.f}, {5.f, 5.f}), kGreen);
  renderer.Render(scene.world);
  // A quad is two triangles, or six vertices: one from the pass and one from the overlay batch.
  EXPECT_EQ(renderer.stats().vertices2D, 12);
  renderer.Render(scene.world);
  EXPECT_EQ(renderer.stats().vertices2D, 6);  // only the pass's quad the second time
  EXPECT_EQ(calls.size(), 2u);
}

TEST(RendererWithoutCamera, ClearsAndDrawsTheOverlayOnlyWithAWarning) {
  World world;
  NullRenderDevice device({8, 8});
  Renderer renderer(device);
  // Must be in place before the renders whose log lines are counted.
  log::Capture capture;
  renderer.overlay().AddQuad(Quad2D::FromRect({0.f, 0.f}, {5.f, 5.f}), kGreen);
  renderer.Render(world);
  renderer.Render(world);
  // Both frames still reach the device without a camera, but the warning appears once and is not
  // repeated per frame.
  EXPECT_EQ(device.frames(), 2);
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("render: no live Camera"));
}

// The 3D scene's size on a screen: the screen's own up to the budget, then scaled down keeping
// its shape.
TEST(PixelBudget, BigScreensAreScaledDownToTheBudgetKeepingTheirShape) {
  constexpr long kBudget = 540L * 960L;
  struct Case {
    PixelSize screen, scene;
    long budget;
  };
  for (const Case& c : {Case{{540, 960}, {540, 960}, kBudget}, Case{{360, 640}, {360, 640}, kBudget},
                        Case{{1080, 1920}, {540, 960}, kBudget}, Case{{1920, 1080}, {960, 540}, kBudget},
                        Case{{1080, 2400}, {483, 1073}, kBudget}, Case{{1080, 1920}, {1080, 1920}, 0}}) {
    PixelSize scene = WithinPixelBudget(c.screen, c.budget);
    EXPECT_EQ(scene, c.scene) << c.screen.width << "x" << c.screen.height << " gave " << scene.width << "x"
                              << scene.height;
  }
}

}  // namespace
}  // namespace sb::test
