// Pixels from the OpenGL backend, offscreen through EGL. Skipped where no EGL device exists.
#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <cstdio>
#include <filesystem>

#include "RenderTestScene.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlInfo.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "support/Misuse.h"
#include "support/TestGlApi.h"

namespace sb::test {
namespace {

constexpr int kSize = 64;

// Truncates instead of rounding: 1 becomes 255 and 0.5 becomes 127. Channels must lie within 0 to
// 1 to fit a byte.
Rgba8 Byte(Color c) { return {uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), uint8_t(c.a * 255)}; }

class GlRendererTest : public ::testing::Test {
 protected:
  // Runs once per suite, so the tests of a suite share one context and device. When either cannot
  // be created, device_ stays null and error_ keeps the reason that SetUp prints as it skips the
  // test.
  static void SetUpTestSuite() {
    context_ = EglContext::Create(error_, TestGlApi());
    if (context_) device_ = GlRenderDevice::Create(*context_, {{kSize, kSize}}, error_);
  }
  static void TearDownTestSuite() {
    // The device was created from the context, so it goes first. Clearing both also lets the next
    // suite built on this fixture start with its own pair.
    device_.reset();
    context_.reset();
  }
  void SetUp() override {
    if (!device_) GTEST_SKIP() << "no offscreen OpenGL: " << error_;
  }

  // Each call uses a new Renderer on the shared device, so a test can change the world and draw
  // again without overlay shapes left from the previous image.
  Image Draw(World& world) {
    Renderer renderer(*device_);
    renderer.Render(world);
    return renderer.Screenshot();
  }
  static Rgba8 Centre(const Image& i) { return i.Pixel(kSize / 2, kSize / 2); }

  static inline std::unique_ptr<EglContext> context_;
  static inline std::unique_ptr<GlRenderDevice> device_;
  static inline std::string error_;
};

void ExpectBackgroundCorners(const Image& image) {
  for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
    EXPECT_EQ(image.Pixel(x, y), Byte(kBackground)) << "corner " << x << "," << y;
}

TEST_F(GlRendererTest, DrawsWithTheRequestedOpenGl) {
  EXPECT_EQ(gl::CurrentApi(), TestGlApi()) << gl::ContextDescription();
}

TEST_F(GlRendererTest, RedBoxShowsAtTheCentreAndTheBackgroundAtTheCorners) {
  RenderTestScene scene;
  scene.AddBox({0.f, 0.f, 0.f}, scene.AddMaterial("Red", kRed));
  Image image = Draw(scene.world);
  ASSERT_EQ(image.width(), kSize);
  EXPECT_EQ(Centre(image), Byte(kRed));
  ExpectBackgroundCorners(image);
}

// Light travelling away from the camera fully lights the faces turned to it; with no ambient, a
// wrongly culled box (showing its far faces) would come out black.
// Matte (no highlight) and without rim light, so only the key light's diffuse shows.
TEST_F(GlRendererTest, LitFacesTurnedToTheLightShowTheirFullColour) {
  RenderTestScene scene;
  Light& light = scene.world.CreateObject("Light").AddComponent<Light>();
  light.ambient = {0.f, 0.f, 0.f, 1.f};
  light.rim = 0.f;
  auto matte = scene.AddMaterial("Lit", kRed, ShaderKind::Lit);
  matte->SetSurface({.specular = 0.f});
  for (const char* mesh : {"box", "sphere", "rounded_box", "cylinder", "capsule"}) {
    MeshRenderer& box = scene.AddBox({0.f, 0.f, 0.f}, matte, mesh);
    Rgba8 c = Centre(Draw(scene.world));
    // The picture's middle falls between pixels 31 and 32, so the sampled pixel sits slightly off
    // the axis, where a curved mesh is already tilted a little from the light. The margin of 5
    // leaves room for that.
    EXPECT_GE(c.r, 250) << mesh;
    EXPECT_EQ(c.g, 0) << mesh;
    // The old mesh has to leave the world before the next one is added at the same spot, or it
    // could be the one that gets measured.
    scene.world.Destroy(box.gameObject());
    scene.world.Tick(0.02f);
  }
}

// A glossy surface facing both the light and the camera shows a highlight over its colour; a
// patterned one shades its colour unevenly.
TEST_F(GlRendererTest, GlossAddsAHighlightAndPatternsShadeTheColour) {
  RenderTestScene scene;
  Light& light = scene.world.CreateObject("Light").AddComponent<Light>();
  light.ambient = {0.f, 0.f, 0.f, 1.f};
  light.rim = 0.f;
  auto glossy = scene.AddMaterial("Glossy", kRed, ShaderKind::Lit);
  glossy->SetSurface({.specular = 0.5f, .shininess = 8.f});
  MeshRenderer& box = scene.AddBox({0.f, 0.f, 0.f}, glossy, "box");
  // Pure red reflects no green in its diffuse part, as the test above checks, so green at the
  // centre can only come from the highlight.
  EXPECT_GT(Centre(Draw(scene.world)).g, 60);
  scene.world.Destroy(box.gameObject());
  scene.world.Tick(0.02f);

  auto rock = scene.AddMaterial("Rock", {0.5f, 0.5f, 0.5f, 1.f}, ShaderKind::Lit);
  // With no highlight, ambient or rim light, a flat face under this light has no other cause for
  // uneven shading than its pattern.
  rock->SetSurface({.specular = 0.f, .pattern = SurfacePattern::Rock});
  scene.AddBox({0.f, 0.f, 0.f}, rock, "box");
  Image image = Draw(scene.world);
  int lowest = 255, highest = 0;
  // Eleven samples along the middle row, from x = 12 to x = 52. They must all fall on the box,
  // since a background pixel would widen the spread by itself.
  for (int dx = -20; dx <= 20; dx += 4) {
    int r = image.Pixel(kSize / 2 + dx, kSize / 2).r;
    lowest = std::min(lowest, r), highest = std::max(highest, r);
  }
  EXPECT_GT(highest - lowest, 10);
}

struct HideCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; they get the box's
  // renderer and its parent and use the one they need.
  void (*hide)(MeshRenderer& renderer, GameObject& parent);
};

// A suite of its own: it inherits the shared-device setup and the skip from GlRendererTest and
// adds the parameter.
class HiddenRenderer : public GlRendererTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HiddenRenderer, DrawsNothing) {
  RenderTestScene scene;
  GameObject& parent = scene.world.CreateObject("Parent");
  MeshRenderer& box = scene.AddBox({0.f, 0.f, 0.f}, scene.AddMaterial("Red", kRed), "box", &parent);
  GetParam().hide(box, parent);
  Image image = Draw(scene.world);
  EXPECT_EQ(Centre(image), Byte(kBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenRenderer,
    ::testing::Values(HideCase{"InactiveObject", [](MeshRenderer& r, GameObject&) { r.gameObject().SetActive(false); }},
                      HideCase{"InactiveParent", [](MeshRenderer&, GameObject& p) { p.SetActive(false); }},
                      HideCase{"DisabledRenderer", [](MeshRenderer& r, GameObject&) { r.SetEnabled(false); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GlRendererTest, OverrideColourBeatsTheSharedMaterialOfOneRendererOnly) {
  RenderTestScene scene;
  auto red = scene.AddMaterial("Red", kRed);
  MeshRenderer& left = scene.AddBox({-0.8f, 0.f, 0.f}, red);
  scene.AddBox({0.8f, 0.f, 0.f}, red);
  PropertyBlock block;
  // Read first, then change and set, so overrides the renderer already has go back together with
  // the new colour.
  left.GetPropertyBlock(block);
  block.SetColor("_Color", kGreen);
  left.SetPropertyBlock(block);
  Image image = Draw(scene.world);
  // Sixteen pixels either side of the centre, x = 16 and x = 48, land on the left and right box.
  EXPECT_EQ(image.Pixel(kSize / 2 - 16, kSize / 2), Byte(kGreen));
  EXPECT_EQ(image.Pixel(kSize / 2 + 16, kSize / 2), Byte(kRed));
  // The override must stay on the renderer: writing it into the shared material would recolour
  // both boxes.
  EXPECT_EQ(red->color(), kRed);
}

// The UI's background: a 1 x 2 texture (row 0 at the bottom) stretched over the screen blends
// from the bottom colour to the top one.
TEST_F(GlRendererTest, OverlayStretchesATwoPixelTextureIntoAVerticalBlend) {
  RenderTestScene scene;
  auto gradient = Texture::Create({1, 2});
  gradient->SetPixel(0, 0, kRed);
  gradient->SetPixel(0, 1, kBackground);
  Renderer renderer(*device_);
  // The quad is in pixels and spans the whole image; the white tint leaves the texture's colours
  // as they are. It has to be added before Render to be in the picture.
  renderer.overlay().AddQuad(Quad2D::FromRect({0.f, 0.f}, {kSize, kSize}), {1.f, 1.f, 1.f, 1.f}, gradient);
  renderer.Render(scene.world);
  Image image = renderer.Screenshot();
  EXPECT_EQ(image.Pixel(5, kSize - 1), Byte(kRed));  // bottom row
  EXPECT_EQ(image.Pixel(5, 0), Byte(kBackground));   // top row
  Rgba8 middle = image.Pixel(5, kSize / 2);
  // Image row 32 lies half a pixel below the middle, at v = 31.5 / 64 = 0.492. Between texel
  // centres at 0.25 and 0.75 that is 48% of the top colour, so a channel falling from 255 to 0
  // reads about 131 and one rising from 0 to 255 about 124, both within 6 of 128.
  EXPECT_NEAR(middle.r, 128, 6);
  EXPECT_NEAR(middle.b, 128, 6);
}

// Glyph atlases: one coverage byte a pixel, drawn as white with that alpha, and no copy kept in
// memory once the GPU has it.
TEST_F(GlRendererTest, ACoverageTextureDrawsWhiteWithItsAlphaAndLetsGoOfItsPixelsOnceUploaded) {
  RenderTestScene scene;
  const uint8_t coverage[] = {255, 0};  // left opaque, right clear
  auto atlas =
      Texture::Create({2, 1, TextureFilter::Point, TextureWrap::Clamp, TextureFormat::Coverage8, false}, coverage);
  Renderer renderer(*device_);
  renderer.overlay().AddQuad(Quad2D::FromRect({0.f, 0.f}, {kSize, kSize}), {1.f, 0.f, 0.f, 1.f}, atlas);
  renderer.Render(scene.world);
  Image image = renderer.Screenshot();
  EXPECT_EQ(image.Pixel(kSize / 4, kSize / 2), Byte(kRed));
  EXPECT_EQ(image.Pixel(3 * kSize / 4, kSize / 2), Byte(kBackground));
  EXPECT_FALSE(atlas->hasPixels());
  // Drawn again from the GPU's copy.
  renderer.overlay().AddQuad(Quad2D::FromRect({0.f, 0.f}, {kSize, kSize}), {0.f, 1.f, 0.f, 1.f}, atlas);
  renderer.Render(scene.world);
  EXPECT_EQ(renderer.Screenshot().Pixel(kSize / 4, kSize / 2), Byte(kGreen));
}

// The warm-up frame leaves nothing behind: the next frame is drawn as it would have been.
TEST_F(GlRendererTest, PreparingDrawsNothingIntoTheNextFrame) {
  RenderTestScene scene;
  scene.AddBox({0.f, 0.f, 0.f}, scene.AddMaterial("Red", kRed));
  Renderer renderer(*device_);
  renderer.Prepare(scene.world);
  renderer.Render(scene.world);
  Image image = renderer.Screenshot();
  EXPECT_EQ(Centre(image), Byte(kRed));
  ExpectBackgroundCorners(image);
}

TEST_F(GlRendererTest, ScreenshotIsWrittenAsPng) {
  RenderTestScene scene;
  scene.AddBox({0.f, 0.f, 0.f}, scene.AddMaterial("Red", kRed));
  Renderer renderer(*device_);
  renderer.Render(scene.world);
  std::string path = (std::filesystem::temp_directory_path() / "sb_render_screenshot.png").string();
  std::string error;
  ASSERT_TRUE(renderer.SaveScreenshot(path, error)) << error;
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever the file stores; n receives the file's own channel count.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, kSize);
  // Rows are tightly packed, 4 bytes a pixel: (32 * 64 + 32) * 4 = 8320 bytes in. The offset holds
  // only for an image kSize wide.
  const unsigned char* c = pixels + ((kSize / 2) * kSize + kSize / 2) * 4;
  EXPECT_EQ((Rgba8{c[0], c[1], c[2], c[3]}), Byte(kRed));
  stbi_image_free(pixels);
  std::remove(path.c_str());
}

// The caches tell a shape or picture apart from one that later takes its address through its
// owner; one with no owner still draws, uploaded anew each time.
const std::vector<Misuse>& GlCacheMisuses() {
  static const std::vector<Misuse> cases = {
      {"a drawn mesh that no shared_ptr owns", "a drawn Mesh must be owned by a std::shared_ptr",
       [] {
         GlMeshCache cache;
         Mesh mesh({MeshVertex{}, MeshVertex{}, MeshVertex{}}, {0, 1, 2});
         return cache.Get(mesh).indexCount == 3;
       }},
      {"a drawn texture that no shared_ptr owns", "a drawn Texture must be owned by a std::shared_ptr",
       [] {
         GlTextureCache cache;
         Texture texture({2, 2});
         cache.Bind(&texture);
         return true;
       }},
  };
  return cases;
}

TEST_F(GlRendererTest, MisuseOfTheCachesAssertsOnceAndFallsBack) {
  ExpectEachAssertsOnceAndFallsBack(GlCacheMisuses());
}

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
using GlRendererDeathTest = GlRendererTest;
TEST_F(GlRendererDeathTest, MisuseOfTheCachesStopsADebugBuild) { ExpectEachStopsADebugBuild(GlCacheMisuses()); }
#endif

}  // namespace
}  // namespace sb::test
