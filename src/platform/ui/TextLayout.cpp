/*
 * Turns UTF-8 text into positioned glyph boxes in three steps: decode to code points, break them
 * into lines, then place each line from its alignment. Lines are index ranges into the decoded
 * codes, so the steps must run in that order and the codes must stay unchanged until placement
 * ends. Breaking and placing share Advance, which keeps the measured widths in step with the drawn
 * positions.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"

namespace sb {

namespace {

struct Line {
  std::size_t begin, end;  // code points [begin, end), trailing spaces excluded
  float width;
};

// Scratch kept between calls: texts are laid out every frame, and this spares the allocations.
struct Scratch {
  std::vector<uint32_t> codes;
  std::vector<Line> lines;
};

class Layouter {
 public:
  Layouter(const Font& font, const GlyphAtlas& atlas, const TextLayoutDef& def, Scratch& scratch)
      : font_(font),
        atlas_(atlas),
        def_(def),
        unit_(def.fontSize / float(atlas.pixelSize())),
        codes_(scratch.codes),
        lines_(scratch.lines) {}

  void Run(std::vector<PlacedGlyph>& out) {
    DecodeUtf8(def_.text, codes_);
    BreakLines();
    PlaceLines(out);
  }

 private:
  float Advance(std::size_t i) const {
    const Glyph* g = Find(codes_[i]);
    float a = g ? g->advance * unit_ : 0.f;
    // Kerning comes as a fraction of the em and is scaled by the font size, while glyph advances
    // are in atlas pixels and scaled by unit_.
    if (i + 1 < codes_.size()) a += font_.Kerning(codes_[i], codes_[i + 1]) * def_.fontSize;
    return a;
  }
  const Glyph* Find(uint32_t cp) const {
    const Glyph* g = atlas_.Find(cp);
    // A character missing from the atlas is shown as '?'. If that is missing too, the result is
    // null and the character takes no advance of its own.
    return g ? g : atlas_.Find('?');
  }
  float Width(std::size_t begin, std::size_t end) const {
    while (end > begin && codes_[end - 1] == ' ') --end;
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += Advance(i);
    return w;
  }
  void EndLine(std::size_t begin, std::size_t end) {
    std::size_t trimmed = end;
    while (trimmed > begin && codes_[trimmed - 1] == ' ') --trimmed;
    lines_.push_back({begin, trimmed, Width(begin, trimmed)});
  }

  // Greedy wrapping at spaces; a word longer than the rect stays whole on its own line.
  void BreakLines() {
    lines_.clear();
    float limit = def_.rect.size().x;
    std::size_t begin = 0, lastSpace = SIZE_MAX;
    float width = 0;
    // With a limit of 50 and 10 per character, "ab cdef" reaches 60 at the 'e'. The line ends at
    // the space as "ab", and the next one starts at 'c' with width 30.
    for (std::size_t i = 0; i < codes_.size(); ++i) {
      if (codes_[i] == '\n') {
        EndLine(begin, i);
        begin = i + 1, lastSpace = SIZE_MAX, width = 0;
        continue;
      }
      if (codes_[i] == ' ') lastSpace = i;
      width += Advance(i);
      // A space never triggers a break, since trailing spaces are trimmed and may hang over the
      // edge.
      if (width > limit && codes_[i] != ' ' && lastSpace != SIZE_MAX && lastSpace >= begin) {
        EndLine(begin, lastSpace);
        begin = lastSpace + 1, lastSpace = SIZE_MAX;
        // The characters after the space have moved to the new line, so its width is measured
        // afresh up to and including this one.
        width = Width(begin, i + 1);
      }
    }
    // Runs for empty text as well, so there is at least one line.
    EndLine(begin, codes_.size());
  }

  void PlaceLines(std::vector<PlacedGlyph>& out) {
    out.clear();
    float size = def_.fontSize;
    float lineHeight = (font_.ascent() - font_.descent() + font_.lineGap()) * size;
    // The gap lies between lines, so the one after the last line is taken off.
    float blockHeight = float(lines_.size()) * lineHeight - font_.lineGap() * size;
    // TextAnchor lists three columns per row: MiddleRight is 5, giving column 2 and row 1.
    int column = int(def_.alignment) % 3, row = int(def_.alignment) / 3;
    const Rect& r = def_.rect;
    float top = row == 0 ? r.max.y : row == 1 ? r.centre().y + blockHeight * 0.5f : r.min.y + blockHeight;
    float baseline = top - font_.ascent() * size;
    for (const Line& line : lines_) {
      float x = column == 0 ? r.min.x : column == 1 ? r.centre().x - line.width * 0.5f : r.max.x - line.width;
      for (std::size_t i = line.begin; i < line.end; ++i) {
        // Glyphs without a visible box, such as spaces, add no quad but still move the pen below.
        if (const Glyph* g = Find(codes_[i]); g && g->box.max.x > g->box.min.x) {
          Vec2 pen(x, baseline);
          out.push_back({{pen + g->box.min * unit_, pen + g->box.max * unit_}, g->uvMin, g->uvMax});
        }
        x += Advance(i);
      }
      baseline -= lineHeight;
    }
  }

  const Font& font_;
  const GlyphAtlas& atlas_;
  const TextLayoutDef& def_;
  float unit_;  // rect units per atlas pixel
  std::vector<uint32_t>& codes_;
  std::vector<Line>& lines_;
};

}  // namespace

void LayoutText(const Font& font, const GlyphAtlas& atlas, const TextLayoutDef& def, std::vector<PlacedGlyph>& out) {
  // One scratch per thread lets threads lay out text at the same time without sharing buffers.
  thread_local Scratch scratch;
  Layouter(font, atlas, def, scratch).Run(out);
}

void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    auto byte = [&](std::size_t k) { return uint32_t(uint8_t(text[k])); };
    uint32_t b = byte(i);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // Catches a sequence cut off by the end of the text before its missing bytes are read.
    bool ok = extra >= 0 && i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      ok = (byte(i + k) >> 6) == 0x2;
      // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233, which
      // is U+00E9.
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a malformed sequence only one byte is skipped, so a valid character right behind it is
    // still found.
    i += ok ? std::size_t(extra) + 1 : 1;
  }
}

}  // namespace sb
