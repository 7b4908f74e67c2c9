#pragma once
// Places the glyphs of a string in a rect: words wrap at the rect's width ("\n" breaks a line; Chinese
// and Japanese, written without spaces, break between characters), and the block of lines is aligned
// inside the rect both ways. Text wider or taller than the rect runs out of it; nothing is clipped.
// A glyph the first font lacks comes from the next font of the chain that has it.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/ui/CanvasSpace.h"

namespace sb {

class Font;
class GlyphAtlas;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct PlacedGlyph {
  Rect box;  // in the rect's units
  Vec2 uvMin{0.f};
  Vec2 uvMax{0.f};
  const GlyphAtlas* atlas = nullptr;  // the one its uv lie in
};

// The font a text asks for, then the fonts that supply the glyphs it lacks, in order. Line metrics
// and kerning are the first font's; a fallback's atlas is baked only once one of its glyphs is drawn.
struct FontChain {
  static constexpr std::size_t kMaxFonts = 4;
  std::array<Font*, kMaxFonts> fonts{};
  std::size_t count = 0;

  void Add(Font* font) {
    if (font && count < kMaxFonts) fonts[count++] = font;
  }
};

// How much room a laid-out text takes, in the rect's units.
struct TextExtent {
  float width = 0;   // of the widest line
  float height = 0;  // of the block of lines, ascent of the first to descent of the last
  bool Fits(const Rect& rect) const;
};

struct TextLayoutDef {
  std::string_view text;  // UTF-8
  float fontSize = 14.f;  // em size in the rect's units
  TextAnchor alignment = TextAnchor::UpperLeft;
  Rect rect;
};

// Replaces `out` with the glyphs of def.text as drawn from `atlas` (one of font's atlases).
TextExtent LayoutText(const Font& font, const GlyphAtlas& atlas, const TextLayoutDef& def,
                      std::vector<PlacedGlyph>& out);
// The same from a chain of fonts, each glyph from the atlas of `pixelSize` of the first font that has it.
TextExtent LayoutText(const FontChain& fonts, float pixelSize, const TextLayoutDef& def, std::vector<PlacedGlyph>& out);
// The em size, between def.fontSize × minScale and def.fontSize, at which def.text fits def.rect:
// def.fontSize when it fits as it is, else the largest step down that does (wrapping again at each),
// else the smallest. `fits` says whether it does in the end.
float FitFontSize(const FontChain& fonts, float pixelSize, const TextLayoutDef& def, float minScale, bool& fits,
                  std::vector<PlacedGlyph>& scratch);
// UTF-8 to code points; a malformed byte reads as U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

}  // namespace sb
