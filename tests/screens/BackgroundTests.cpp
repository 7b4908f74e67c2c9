#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "platform/ui/RawImage.h"

namespace sb::test {
namespace {

RawImage& Background(const MenuWorld& w) { return *w.Find("Background/Gradient")->GetComponent<RawImage>(); }

void ExpectColor(Color actual, Color expected, const char* what) {
  const float byte = 1.f / 255.f;  // the texture keeps 8 bits per channel
  EXPECT_NEAR(actual.r, expected.r, byte) << what;
  EXPECT_NEAR(actual.g, expected.g, byte) << what;
  EXPECT_NEAR(actual.b, expected.b, byte) << what;
  EXPECT_NEAR(actual.a, expected.a, byte) << what;
}

Color Raised(Color c, float bright) {
  return {Clamp01(c.r + bright), Clamp01(c.g + bright), Clamp01(c.b + bright), 1.f};
}

struct GradientCase {
  int level;
  float bright;
  std::size_t top;  // index of the top colour; the bottom one follows it
};

class BackgroundGradient : public ::testing::TestWithParam<GradientCase> {};

TEST_P(BackgroundGradient, ShowsTheLevelsPairRaisedByTheBrightness) {
  const GradientCase& c = GetParam();
  MenuWorld w;
  w.Seed("Level", c.level);
  w.Launch();
  MainMenuScript& menu = w.menu();
  // Channels near 1 show the clamping.
  menu.backgroundGradient[c.top] = {0.9f, 0.5f, 0.1f, 1.f};
  menu.backgroundGradient[c.top + 1] = {0.2f, 0.95f, 0.6f, 0.5f};
  std::shared_ptr<Texture> texture = Background(w).texture;
  menu.SetColor(c.bright);
  ASSERT_EQ(Background(w).texture, texture) << "the one texture is refilled";
  ASSERT_EQ(texture->width(), 1);
  ASSERT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->filter(), TextureFilter::Bilinear);
  EXPECT_EQ(texture->wrap(), TextureWrap::Clamp);
  ExpectColor(texture->GetPixel(0, 1), Raised(menu.backgroundGradient[c.top], c.bright), "top row");
  ExpectColor(texture->GetPixel(0, 0), Raised(menu.backgroundGradient[c.top + 1], c.bright), "bottom row");
}

INSTANTIATE_TEST_SUITE_P(LevelModSeven, BackgroundGradient,
                         ::testing::Values(GradientCase{9, 0.2f, 4}, GradientCase{1, 0.f, 2}, GradientCase{6, 0.f, 12},
                                           GradientCase{7, 0.f, 0}, GradientCase{8, 0.5f, 2}));

TEST(BackgroundFlash, TwoFlashesDipOnceAndComeBackToFullAlpha) {
  MenuWorld w;
  w.Launch();
  w.Tap();  // during a run, so the plops are heard
  MainMenuScript& menu = w.menu();
  RawImage& image = Background(w);
  menu.MakeLighting();
  w.Frame();
  w.Frame();
  float before = image.color.a;
  menu.MakeLighting();  // 0.057 s after the first, before its LightTimer
  EXPECT_LE(image.color.a, before) << "the second dip goes on from the current alpha";
  float lowest = image.color.a;
  // Each call scheduled its own LightTimer: the fade back starts at 0.14 s and again at 0.197 s,
  // each time from the alpha the background has, so it never drops back down.
  float last = image.color.a;
  bool rising = false;
  for (int frame = 0; frame < 18; ++frame) {
    w.Frame();
    lowest = std::min(lowest, image.color.a);
    if (rising) {
      EXPECT_GE(image.color.a, last) << "frame " << frame;
    }
    rising = rising || image.color.a > last + 1e-6f;
    last = image.color.a;
  }
  EXPECT_GE(lowest, 0.1f - 1e-5f);
  EXPECT_LT(lowest, 0.5f);
  EXPECT_EQ(image.color.a, 1.f);
  EXPECT_FALSE(w.world->IsRunning(menu.lightTask));
  EXPECT_EQ(w.Plays("plop_", 0.3f), 2);
}

}  // namespace
}  // namespace sb::test
