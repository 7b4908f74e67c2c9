// On a big screen the 3D scene is drawn smaller and stretched, the UI at the screen's own size:
// the two must still line up, a tap must still land on the button it shows, and a screenshot is
// the screen's size. Offscreen through EGL; skipped where no context can be made.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawCanvases.h"
#include "platform/ui/UiImage.h"
#include "support/TestGlApi.h"

namespace sb::test {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

struct ScaledScene : UiFixture, ::testing::WithParamInterface<PixelSize> {
  ScaledScene() {
    GameObject& eye = world.CreateObject("Camera");
    eye.transform().SetPosition({0.f, 0.f, -3.f});
    camera = &eye.AddComponent<Camera>();
    camera->backgroundColor = {0.f, 0.f, 1.f, 1.f};
    camera->fieldOfView = 60.f;
    GameObject& box = world.CreateObject("Box");
    box.transform().SetPosition(kBoxCentre);
    auto& r = box.AddComponent<MeshRenderer>();
    r.SetMesh("box");
    r.SetSharedMaterial(MaterialLibrary::Of(world).Add({"Red", {1.f, 0.f, 0.f, 1.f}, ShaderKind::Unlit}));
  }

  // Where a world point lands on the screen (pixels from the bottom left), as the UI sees it.
  Vec2 OnScreen(Vec3 p, PixelSize screen) const {
    Vec4 clip =
        camera->projectionMatrix(float(screen.width) / float(screen.height)) * camera->viewMatrix() * Vec4(p, 1.f);
    Vec2 ndc = Vec2(clip) / clip.w;
    return (ndc * 0.5f + 0.5f) * Vec2(screen.width, screen.height);
  }
  // Image rows run from the top.
  static Rgba8 At(const Image& image, Vec2 pixel) {
    return image.Pixel(int(pixel.x), image.height() - 1 - int(pixel.y));
  }

  static constexpr Vec3 kBoxCentre{0.1f, 0.3f, 0.f};
  Camera* camera = nullptr;
};

TEST_P(ScaledScene, TheStretchedSceneAndTheUiLineUpAndATapHitsTheButtonItShows) {
  PixelSize screen = GetParam();
  std::string error;
  auto context = EglContext::Create(error, TestGlApi());
  auto device = context ? GlRenderDevice::Create(*context, {screen}, error) : nullptr;
  if (!device) GTEST_SKIP() << "no offscreen OpenGL: " << error;
  // A small green button over the middle of the box, placed in canvas units from screen pixels.
  Vec2 centre = OnScreen(kBoxCentre, screen);
  GameObject& canvasObject = MakeCanvas();
  CanvasLayout layout = canvasObject.GetComponent<Canvas>()->Layout(screen);
  Vec2 inCanvas = (centre - layout.centre) / layout.scale;
  GameObject& button = Item(canvasObject, "Button", inCanvas, {40.f, 40.f});
  button.AddComponent<UiImage>().color = {0.f, 1.f, 0.f, 1.f};
  button.AddComponent<Button>().onClick.Add(ProbeOn(button), "Click");
  Renderer renderer(*device);
  renderer.AddOverlayPass([&](World& w, Batch2D& batch) { DrawCanvases(w, batch, device->size()); });
  renderer.Render(world);
  Image image = renderer.Screenshot();

  ASSERT_EQ(image.width(), screen.width);
  ASSERT_EQ(image.height(), screen.height);
  EXPECT_GT(device->sceneSize().width * device->sceneSize().height, 0);
  EXPECT_EQ(At(image, centre), kGreen) << "the button is drawn where it was placed";
  // The box's left and right edges, projected at the screen's size, within a pixel or two of the
  // stretched picture's (its near face spans x 0.1 +- 0.5 at z -0.5).
  Vec2 left = OnScreen(kBoxCentre + Vec3(-0.5f, 0.f, -0.5f), screen);
  Vec2 right = OnScreen(kBoxCentre + Vec3(0.5f, 0.f, -0.5f), screen);
  for (float inside : {3.f, -3.f}) {
    EXPECT_EQ(At(image, left + Vec2(inside, 0.f)), inside > 0 ? kRed : kBlue) << "left edge, " << inside;
    EXPECT_EQ(At(image, right - Vec2(inside, 0.f)), inside > 0 ? kRed : kBlue) << "right edge, " << inside;
  }
  input.SetScreenSize(screen);
  input.PushPointer(PointerPhase::Down, Input::kMousePointer, centre);
  input.PushPointer(PointerPhase::Up, Input::kMousePointer, centre);
  world.Tick(0.02f);
  EXPECT_EQ(journal(), std::vector<std::string>{"Button.Click"});
}

// A veil over the whole screen is blended into the small scene before the stretch, and what the UI
// drew under it is drawn over it as seen through it; the picture must be the one a veil drawn over
// the stretched scene gives (here as two halves, which are not folded), to a step of rounding.
TEST_P(ScaledScene, AWholeScreenVeilLooksTheSameBlendedBeforeTheStretch) {
  PixelSize screen = GetParam();
  std::string error;
  auto context = EglContext::Create(error, TestGlApi());
  auto device = context ? GlRenderDevice::Create(*context, {screen}, error) : nullptr;
  if (!device) GTEST_SKIP() << "no offscreen OpenGL: " << error;
  Vec2 size(screen.width, screen.height);
  Color veil{0.1f, 0.f, 0.2f, 0.6f}, mark{0.f, 1.f, 0.f, 1.f};
  std::vector<int> drawCalls;
  auto picture = [&](bool whole) {
    Renderer renderer(*device);
    renderer.AddOverlayPass([&](World&, Batch2D& batch) {
      batch.AddQuad(Quad2D::FromRect({20.f, 40.f}, {300.f, 90.f}), {1.f, 0.5f, 0.f, 0.8f});  // under the veil
      if (whole)
        batch.AddQuad(Quad2D::FromRect({0.f, 0.f}, size), veil);
      else {
        batch.AddQuad(Quad2D::FromRect({0.f, 0.f}, {size.x, size.y / 2.f}), veil);
        batch.AddQuad(Quad2D::FromRect({0.f, size.y / 2.f}, size), veil);
      }
      batch.AddQuad(Quad2D::FromRect({10.f, 10.f}, {12.f, 12.f}), mark);
    });
    renderer.Render(world);
    drawCalls.push_back(device->stats().drawCalls);
    return renderer.Screenshot();
  };
  Image folded = picture(true), over = picture(false);
  ASSERT_EQ(folded.width(), screen.width);
  int worst = 0;
  for (int y = 0; y < folded.height(); ++y)
    for (int x = 0; x < folded.width(); ++x) {
      Rgba8 a = folded.Pixel(x, y), b = over.Pixel(x, y);
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    }
  EXPECT_LE(worst, 1);
  if (device->sceneSize() != screen) {
    EXPECT_GT(drawCalls[0], drawCalls[1]) << "the whole-screen veil is split off";
  }
  EXPECT_EQ(At(folded, {11.f, 11.f}), kGreen) << "the UI over the veil";
  EXPECT_NE(At(folded, OnScreen(kBoxCentre, screen)), kRed) << "the veil over the scene";
}

// A device that draws straight into a window keeps no picture of its own: a screenshot draws the
// world's frame once more offscreen, and it is the picture an offscreen device draws.
TEST_P(ScaledScene, AScreenshotOfAWindowsDeviceIsTheFrameAnOffscreenOneDraws) {
  PixelSize screen = GetParam();
  std::string error;
  auto context = EglContext::Create(error, TestGlApi());
  GlRenderDeviceDef def{screen};
  def.toWindow = true;
  auto windows = context ? GlRenderDevice::Create(*context, def, error) : nullptr;
  auto offscreen = windows ? GlRenderDevice::Create(*context, {screen}, error) : nullptr;
  if (!offscreen) GTEST_SKIP() << "no offscreen OpenGL: " << error;
  GameObject& canvasObject = MakeCanvas();
  Item(canvasObject, "Mark", {0.f, 0.f}, {200.f, 100.f}).AddComponent<UiImage>().color = {0.f, 1.f, 0.f, 0.5f};
  auto picture = [&](GlRenderDevice& device) {
    Renderer renderer(device);
    renderer.AddOverlayPass([&](World& w, Batch2D& batch) { DrawCanvases(w, batch, device.size()); });
    renderer.Render(world);
    return renderer.Screenshot(world);
  };
  Image expected = picture(*offscreen), image = picture(*windows);
  ASSERT_TRUE(windows->drawsToWindow());
  ASSERT_EQ(image.width(), screen.width);
  ASSERT_EQ(image.height(), screen.height);
  int differing = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) differing += image.Pixel(x, y) != expected.Pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(At(image, OnScreen(kBoxCentre, screen) + Vec2(0.f, 100.f)), kRed) << "the scene";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledScene,
                         ::testing::Values(PixelSize{540, 960}, PixelSize{1080, 1920}, PixelSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<PixelSize>& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
}  // namespace sb::test
