// Laying out text over a chain of fonts: glyph-by-glyph fallback, lines broken between Chinese and
// Japanese characters, and texts shrunk to fit their box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiAssets.h"

namespace sb::test {
namespace {

constexpr float kPixels = 32.f;

class ChainLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.SetTextCodepoints({U'日', U'本', U'あ', U'い', U'う', U'え', U'お', U'。', U'か', U'き'});
    chain = assets.ChainFor(nullptr);
    ASSERT_EQ(chain.count, 2u);
  }
  TextExtent Layout(std::string_view text, float width, float size = kPixels) {
    return LayoutText(chain, kPixels, {text, size, TextAnchor::UpperLeft, {{0.f, -1000.f}, {width, 0.f}}}, glyphs);
  }
  // The line of each glyph, from the top: glyphs of one line sit within a line's height.
  std::vector<int> Lines() const {
    std::vector<int> lines;
    const Font& f = *chain.fonts[0];
    float lineHeight = (f.ascent() - f.descent() + f.lineGap()) * kPixels;
    for (const PlacedGlyph& g : glyphs) lines.push_back(int(std::floor(-g.box.centre().y / lineHeight)));
    return lines;
  }

  UiAssets assets;
  FontChain chain;
  std::vector<PlacedGlyph> glyphs;
};

TEST_F(ChainLayout, AGlyphTheDisplayFontLacksComesFromTheFaceThatHasIt) {
  Layout("LEVEL 日本", 1000.f);
  ASSERT_EQ(glyphs.size(), 7u) << "five letters and two ideographs; the space draws nothing";
  const GlyphAtlas* latin = &chain.fonts[0]->AtlasFor(kPixels);
  const GlyphAtlas* cjk = &chain.fonts[1]->AtlasFor(kPixels);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(glyphs[i].atlas, latin) << i;
  EXPECT_EQ(glyphs[5].atlas, cjk);
  EXPECT_EQ(glyphs[6].atlas, cjk);
  EXPECT_GT(glyphs[6].box.min.x, glyphs[5].box.max.x - 1.f) << "each advances by its own face's width";
}

TEST_F(ChainLayout, JapaneseBreaksBetweenCharactersButNotBeforeAFullStop) {
  float em = Layout("あ", 1000.f).width;
  TextExtent extent = Layout("あいうえおかき", em * 3.5f);
  EXPECT_EQ(Lines(), (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));
  EXPECT_LE(extent.width, em * 3.5f);
  Layout("あいう。", em * 3.5f);
  EXPECT_EQ(Lines(), (std::vector<int>{0, 0, 1, 1})) << "the full stop takes the character before it along";
}

TEST_F(ChainLayout, LatinTextStillBreaksOnlyAtSpaces) {
  float word = Layout("SPRACHE", 1000.f).width;
  Layout("SPRACHE SPRACHE", word * 1.2f);
  std::vector<int> lines = Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), 0), 7);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), 1), 7);
}

TEST_F(ChainLayout, ATextTooWideShrinksWithinItsLimit) {
  float word = Layout("EINSTELLUNGEN", 1000.f).width;
  const Rect box{{0.f, 0.f}, {word * 0.8f, kPixels * 1.2f}};
  TextLayoutDef def{"EINSTELLUNGEN", kPixels, TextAnchor::MiddleCenter, box};
  bool fits = false;
  float size = FitFontSize(chain, kPixels, def, 0.6f, fits, glyphs);
  EXPECT_TRUE(fits);
  EXPECT_LT(size, kPixels * 0.81f);
  EXPECT_GT(size, kPixels * 0.7f) << "the largest step that fits";
  def.rect = {{0.f, 0.f}, {word * 0.4f, kPixels * 1.2f}};
  size = FitFontSize(chain, kPixels, def, 0.6f, fits, glyphs);
  EXPECT_FALSE(fits) << "past the limit it stays too wide, and the fit test says so";
  EXPECT_FLOAT_EQ(size, kPixels * 0.6f);
  def.rect = {{0.f, 0.f}, {word * 2.f, kPixels * 1.2f}};
  EXPECT_FLOAT_EQ(FitFontSize(chain, kPixels, def, 0.6f, fits, glyphs), kPixels) << "a text that fits keeps its size";
}

}  // namespace
}  // namespace sb::test
