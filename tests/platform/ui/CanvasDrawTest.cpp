#include "UiFixture.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawCanvases.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/TestGlApi.h"

namespace sb::test {
namespace {

// Draws the canvases offscreen and reads the pixels back; skipped where no EGL context can be made.
struct CanvasDraw : UiFixture {
  void SetUp() override {
    std::string error;
    context_ = EglContext::Create(error, TestGlApi());
    // The device needs the context, so it is tried only when there is one. Either failure leaves
    // device_ null with the reason in error, and a skip in SetUp keeps the test body from running.
    if (context_) device_ = GlRenderDevice::Create(*context_, {{270, 480}, 0}, error);
    if (!device_) GTEST_SKIP() << "no offscreen OpenGL: " << error;
    canvas = &MakeCanvas();
  }
  // Draws one frame at the given size. The world isn't ticked, so a test can change a component
  // and call this again to compare the two pictures.
  Image Draw(PixelSize size = {270, 480}) {
    device_->SetSize(size);
    device_->BeginFrame({});
    Batch2D batch;
    DrawCanvases(world, batch, size);
    device_->Draw2D(batch);
    device_->EndFrame();
    return device_->ReadPixels();
  }
  // The framebuffer pixel of a canvas point at the default size (a quarter of the canvas), as
  // image coordinates (rows from the top).
  static void At(Vec2 canvasPoint, int& x, int& y) {
    // For example, (150, 150) gives x = int(172.5) = 172 and y = 479 - int(277.5) = 202. The
    // subtraction turns y-up into rows from the top.
    x = int(135.f + canvasPoint.x * 0.25f);
    y = 479 - int(240.f + canvasPoint.y * 0.25f);
  }
  // One channel above half brightness is enough, so coloured pixels count as well as white ones.
  static bool Lit(Rgba8 p) { return p.r > 127 || p.g > 127 || p.b > 127; }

  GameObject* canvas = nullptr;

 private:
  // Declared before the device so that it is destroyed after it: the device needs its context to
  // the end.
  std::unique_ptr<EglContext> context_;
  std::unique_ptr<GlRenderDevice> device_;
};

TEST_F(CanvasDraw, RadialFillOfAQuarterCoversTheTopRightQuarter) {
  auto& ring = Item(*canvas, "Ring", {0, 0}, {400, 400}).AddComponent<UiImage>();
  ring.imageType = ImageType::Filled;
  ring.fillAmount = 0.25f;
  Image image = Draw();
  // The image covers pixels 85..184 across and 190..289 down.
  int lit = 0, litTopRight = 0;
  for (int y = 190; y < 290; ++y)
    for (int x = 85; x < 185; ++x)
      if (Lit(image.Pixel(x, y))) ++lit, litTopRight += (x >= 135 && y < 240);
  // The image is 100 x 100 pixels here, so a quarter is 2500; the tolerance leaves room for pixels
  // along the slanted and outer edges.
  EXPECT_NEAR(lit, 2500, 120);
  EXPECT_GE(litTopRight, lit - 60);
}

// The texture's row 0 is at the bottom but the image's row 0 is at the top, so red is expected in
// row 479 and blue in row 0. Halfway up, bilinear filtering mixes them equally, about 128 each.
TEST_F(CanvasDraw, AOneByTwoTextureIsAVerticalBlend) {
  auto texture = Texture::Create({1, 2, TextureFilter::Bilinear, TextureWrap::Clamp});
  texture->SetPixel(0, 0, {1, 0, 0, 1});  // bottom
  texture->SetPixel(0, 1, {0, 0, 1, 1});  // top
  Item(*canvas, "Background", {0, 0}, {1080, 1920}).AddComponent<RawImage>().texture = texture;
  Image image = Draw();
  EXPECT_EQ(image.Pixel(135, 479), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(image.Pixel(135, 0), (Rgba8{0, 0, 255, 255}));
  Rgba8 middle = image.Pixel(135, 240);
  EXPECT_NEAR(middle.r, 128, 4);
  EXPECT_NEAR(middle.b, 128, 4);
}

TEST_F(CanvasDraw, LaterSiblingsDrawOnTopAndInactiveParentsHideTheirChildren) {
  Item(*canvas, "Red", {0, 0}, {400, 400}).AddComponent<UiImage>().color = {1, 0, 0, 1};
  Item(*canvas, "HalfBlue", {0, 0}, {200, 200}).AddComponent<UiImage>().color = {0, 0, 1, 0.5f};
  GameObject& panel = Item(*canvas, "Panel", {0, 0}, {10, 10});
  Item(panel, "Green", {0, 0}, {400, 400}).AddComponent<UiImage>().color = {0, 1, 0, 1};
  // Green comes last and would cover both squares if it were drawn, so the zero green at the
  // centre shows that its inactive parent hides it.
  panel.SetActive(false);
  Image image = Draw();
  int x, y;
  At({0, 0}, x, y);
  Rgba8 centre = image.Pixel(x, y);
  // Half-transparent blue over red leaves about half of each, 128 of 255.
  EXPECT_NEAR(centre.r, 128, 2);
  EXPECT_EQ(centre.g, 0);
  EXPECT_NEAR(centre.b, 128, 2);
  // This point lies outside HalfBlue, which reaches 100 units from the centre, but inside Red,
  // which reaches 200.
  At({150, 150}, x, y);
  EXPECT_EQ(image.Pixel(x, y), (Rgba8{255, 0, 0, 255}));
}

TEST_F(CanvasDraw, ACanvasGroupFadesEverythingUnderItTogetherWithTheGroupsAbove) {
  Item(*canvas, "Black", {0, 0}, {800, 800}).AddComponent<UiImage>().color = {0, 0, 0, 1};
  GameObject& outer = Item(*canvas, "Outer", {0, 0}, {10, 10});
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  Item(outer, "White", {-200, 0}, {200, 200}).AddComponent<UiImage>().color = {1, 1, 1, 1};
  GameObject& inner = Item(outer, "Inner", {200, 0}, {10, 10});
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  Item(inner, "AlsoWhite", {0, 0}, {200, 200}).AddComponent<RawImage>().color = {1, 1, 1, 1};
  Image image = Draw();
  int x, y;
  At({-200, 0}, x, y);
  EXPECT_NEAR(image.Pixel(x, y).g, 128, 2);  // half
  At({200, 0}, x, y);
  EXPECT_NEAR(image.Pixel(x, y).g, 64, 2);  // half of half
}

// PNG rows run from the top and texture rows from the bottom, so loading must flip them. The two
// rows have different colours, so a missing or doubled flip swaps the ends and fails.
TEST_F(CanvasDraw, ASpriteFromAPngKeepsItsTopRowOnTop) {
  Image png(1, 2);
  png.SetPixel(0, 0, {255, 0, 0, 255});  // the file's top row
  png.SetPixel(0, 1, {0, 255, 0, 255});
  std::string path = std::string(SB_BUILD_DIR) + "/ui_test_sprite.png", error;
  ASSERT_TRUE(png.SavePng(path, error)) << error;
  Scene::LoadText(world,
                  R"({ "objects": [ { "name": "Sprite", "components": [ { "type": "Canvas" },
      { "type": "UiImage", "sprite": ")" +
                      path + R"(" } ] } ] })",
                  "sprite.json");
  // The fixture's own canvas goes away, leaving the loaded scene's canvas to fill the picture.
  world.Destroy(*canvas);
  world.Tick(0.02f);
  Image image = Draw();
  EXPECT_EQ(image.Pixel(135, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(image.Pixel(135, 479), (Rgba8{0, 255, 0, 255}));
}

TEST_F(CanvasDraw, OtherAspectRatiosAreLetterboxed) {
  Item(*canvas, "Full", {0, 0}, {1080, 1920}).AddComponent<UiImage>();
  // At full height the canvas is 270 pixels wide, which leaves (480 - 270) / 2 = 105 dark columns
  // on each side. The checks sit 5 or so pixels either side of those borders.
  Image image = Draw({480, 480});  // the canvas shows 270 x 480, centred
  EXPECT_FALSE(Lit(image.Pixel(100, 240)));
  EXPECT_TRUE(Lit(image.Pixel(110, 240)));
  EXPECT_TRUE(Lit(image.Pixel(370, 240)));
  EXPECT_FALSE(Lit(image.Pixel(380, 240)));
}

// Red outline and blue shadow around white text on black: each shows as its own colour, and
// neither while transparent.
TEST_F(CanvasDraw, OutlineAndShadowSurroundTheTextInTheirOwnColours) {
  auto& text = Item(*canvas, "Label", {0, 200}, {800, 200}).AddComponent<Text>();
  text.text = "LEVEL 12";
  text.fontSize = 100;
  // Counts clearly red and clearly blue pixels. White text has all channels high and so adds to
  // neither.
  auto count = [](const Image& image) {
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        Rgba8 p = image.Pixel(x, y);
        red += p.r > 150 && p.g < 60 && p.b < 60;
        blue += p.b > 150 && p.r < 60 && p.g < 60;
      }
    return std::pair{red, blue};
  };
  EXPECT_EQ(count(Draw()), std::pair(0, 0));
  text.outlineColor = {1.f, 0.f, 0.f, 1.f};
  text.outlineWidth = 8.f;
  text.shadowColor = {0.f, 0.f, 1.f, 1.f};
  // The shadow falls 24 units, 6 pixels, below the text. The outline is only 2 pixels wide, so
  // blue still shows beyond it.
  text.shadowOffset = {0.f, -24.f};
  auto [red, blue] = count(Draw());
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 20);
}

struct TextCase {
  const char* name;
  TextAnchor alignment;
  float expectedCentreX;  // of the lit pixels, as a share of the rect's width from its left
};

class TextDraw : public CanvasDraw, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextDraw, RendersInsideItsRectWhereItsAlignmentPutsIt) {
  auto& text = Item(*canvas, "Label", {0, 200}, {800, 200}).AddComponent<Text>();
  text.text = "LEVEL 12";
  text.fontSize = 100;
  text.alignment = GetParam().alignment;
  Image image = Draw();
  // The rect covers pixels 35..234 across and 165..214 down.
  int lit = 0, outside = 0, minX = 999, maxX = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (!Lit(image.Pixel(x, y))) continue;
      ++lit;
      if (x < 35 || x > 234 || y < 165 || y > 214) ++outside;
      // The starting values 999 and -1 lie outside the picture, so the first lit pixel replaces
      // both.
      minX = std::min(minX, x), maxX = std::max(maxX, x);
    }
  // Without this an empty picture would pass the next check, having nothing outside the rect.
  EXPECT_GT(lit, 200);
  EXPECT_EQ(outside, 0);
  // Compares the middle of the lit span with the expected share of the rect: 0.3 gives 35 + 60 =
  // 95, 0.5 gives 135 and 0.7 gives 175.
  EXPECT_NEAR((minX + maxX) * 0.5f, 35.f + 200.f * GetParam().expectedCentreX, 25.f);
}

INSTANTIATE_TEST_SUITE_P(Table, TextDraw,
                         ::testing::Values(TextCase{"MiddleLeft", TextAnchor::MiddleLeft, 0.3f},
                                           TextCase{"MiddleCenter", TextAnchor::MiddleCenter, 0.5f},
                                           TextCase{"MiddleRight", TextAnchor::MiddleRight, 0.7f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace sb::test
