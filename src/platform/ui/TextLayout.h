#pragma once
// Places the glyphs of a string in a rect: words wrap at the rect's width ("\n" breaks a line), and
// the block of lines is aligned inside the rect both ways. Text wider or taller than the rect runs
// out of it; nothing is clipped.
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
};

struct TextLayoutDef {
  std::string_view text;  // UTF-8
  float fontSize = 14.f;  // em size in the rect's units
  TextAnchor alignment = TextAnchor::UpperLeft;
  Rect rect;
};

// Replaces `out` with the glyphs of def.text as drawn from `atlas` (one of font's atlases).
void LayoutText(const Font& font, const GlyphAtlas& atlas, const TextLayoutDef& def, std::vector<PlacedGlyph>& out);
// UTF-8 to code points; a malformed byte reads as U+FFFD.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

}  // namespace sb
