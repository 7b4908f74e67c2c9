// Glyph atlases packed ahead on worker threads are the same as those packed when first drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/UiAssets.h"

namespace sb::test {
namespace {

std::shared_ptr<Font> LoadDefault() {
  std::string error;
  auto font = Font::Load(UiAssets::DefaultFontPath(), error);
  EXPECT_TRUE(font) << error;
  return font;
}

TEST(Font, AtlasesBakedAheadMatchThoseBakedWhenFirstDrawn) {
  auto ahead = LoadDefault(), now = LoadDefault();
  if (!ahead || !now) return;
  for (float size : {12.f, 40.f, 96.f}) ahead->BakeAhead(size);
  ahead->BakeAhead(40.f);  // asked twice: one bake
  for (float size : {12.f, 40.f, 96.f}) {
    const GlyphAtlas &a = ahead->AtlasFor(size), &b = now->AtlasFor(size);
    EXPECT_EQ(a.pixelSize(), b.pixelSize());
    EXPECT_EQ(a.texture()->width(), b.texture()->width());
    EXPECT_EQ(a.texture()->pixels(), b.texture()->pixels()) << size << " px";
    ASSERT_TRUE(a.Find('g') && b.Find('g'));
    EXPECT_EQ(a.Find('g')->uvMin, b.Find('g')->uvMin);
    EXPECT_EQ(a.texture()->format(), TextureFormat::Coverage8);
  }
}

// An atlas is only as tall as its glyphs need (no empty rows below the lowest one), and every
// glyph's texture rectangle lies inside it.
TEST(Font, AtlasesEndAtTheirLowestGlyph) {
  auto font = LoadDefault();
  if (!font) return;
  for (float size : {12.f, 80.f, 128.f}) {
    const GlyphAtlas& atlas = font->AtlasFor(size);
    float lowest = 1.f;
    for (uint32_t cp = 33; cp < 0x460; ++cp)
      if (const Glyph* g = atlas.Find(cp)) {
        lowest = std::min(lowest, g->uvMin.y);
        EXPECT_TRUE(g->uvMin.y >= 0.f && g->uvMax.y <= 1.f && g->uvMin.x >= 0.f && g->uvMax.x <= 1.f) << cp;
      }
    EXPECT_LE(lowest * float(atlas.texture()->height()), 2.f) << size << " px";
  }
}

// An atlas lets go of its pixels once uploaded; a new graphics context (a lost one restored) gets
// them again from a fresh packing.
TEST(Font, ForgottenAtlasesArePackedAgainWithTheirPixels) {
  auto font = LoadDefault();
  if (!font) return;
  std::shared_ptr<Texture> first = font->AtlasFor(40.f).texture();
  first->Uploaded();
  ASSERT_FALSE(first->hasPixels());
  font->ForgetAtlases();
  const GlyphAtlas& again = font->AtlasFor(40.f);
  EXPECT_TRUE(again.texture()->hasPixels());
  EXPECT_NE(again.texture(), first);
}

// A font dropped while its atlases are still being packed waits for them, and leaks nothing.
TEST(Font, AFontGoneBeforeItsAtlasesAreDoneWaitsForThem) {
  auto font = LoadDefault();
  if (!font) return;
  for (float size : Font::kBuckets) font->BakeAhead(size);
  font.reset();
}

}  // namespace
}  // namespace sb::test
