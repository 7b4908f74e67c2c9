#include "platform/ui/TextLayout.h"

#include <algorithm>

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

// Ideographs and kana: Chinese and Japanese lines may break before any of them.
bool IsWideScript(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Closing marks a line never starts with (and opening ones it never ends with), as those scripts set them.
bool NoBreakBefore(uint32_t cp) {
  static constexpr std::u32string_view kClosing = U"、。，．・：；？！ー）」』】〕〉》～!?.,:;)%";
  return kClosing.find(char32_t(cp)) != std::u32string_view::npos;
}
bool NoBreakAfter(uint32_t cp) {
  static constexpr std::u32string_view kOpening = U"（「『【〔〈《(";
  return kOpening.find(char32_t(cp)) != std::u32string_view::npos;
}

// Where each glyph comes from: the first atlas of the chain that has it, else the first font's '?'.
class GlyphSource {
 public:
  GlyphSource(const Font& font, const GlyphAtlas& atlas) : single_(&atlas) { first_ = &font; }
  GlyphSource(const FontChain& chain, float pixelSize) : chain_(&chain), pixelSize_(pixelSize) {
    first_ = chain.fonts[0];
  }

  const Font& first() const { return *first_; }
  const GlyphAtlas& firstAtlas() const { return Atlas(0); }

  struct Found {
    const Glyph* glyph = nullptr;
    const GlyphAtlas* atlas = nullptr;
    bool fromFirst = false;
  };
  Found Find(uint32_t cp) const {
    if (single_) return {single_->Find(cp), single_, true};
    for (std::size_t i = 0; i < chain_->count; ++i)
      if (chain_->fonts[i]->Covers(cp))
        if (const GlyphAtlas& atlas = Atlas(i); const Glyph* g = atlas.Find(cp)) return {g, &atlas, i == 0};
    return {nullptr, nullptr, false};
  }

 private:
  const GlyphAtlas& Atlas(std::size_t i) const { return single_ ? *single_ : chain_->fonts[i]->AtlasFor(pixelSize_); }

  const GlyphAtlas* single_ = nullptr;
  const FontChain* chain_ = nullptr;
  const Font* first_ = nullptr;
  float pixelSize_ = 0;
};

class Layouter {
 public:
  Layouter(const GlyphSource& source, const TextLayoutDef& def, Scratch& scratch)
      : source_(source),
        font_(source.first()),
        def_(def),
        unit_(def.fontSize / float(source.firstAtlas().pixelSize())),
        codes_(scratch.codes),
        lines_(scratch.lines) {}

  TextExtent Run(std::vector<PlacedGlyph>& out) {
    DecodeUtf8(def_.text, codes_);
    BreakLines();
    PlaceLines(out);
    TextExtent extent;
    for (const Line& line : lines_) extent.width = std::max(extent.width, line.width);
    extent.height = float(lines_.size()) * LineHeight() - font_.lineGap() * def_.fontSize;
    return extent;
  }

 private:
  float LineHeight() const { return (font_.ascent() - font_.descent() + font_.lineGap()) * def_.fontSize; }
  float Advance(std::size_t i) const {
    GlyphSource::Found f = Find(codes_[i]);
    float a = f.glyph ? f.glyph->advance * unit_ : 0.f;
    if (f.fromFirst && i + 1 < codes_.size()) a += font_.Kerning(codes_[i], codes_[i + 1]) * def_.fontSize;
    return a;
  }
  GlyphSource::Found Find(uint32_t cp) const {
    GlyphSource::Found f = source_.Find(cp);
    if (!f.glyph) f = {source_.firstAtlas().Find('?'), &source_.firstAtlas(), true};
    return f;
  }
  // A line may break before code point i without a space: between two Chinese or Japanese characters.
  bool BreaksBefore(std::size_t i, std::size_t begin) const {
    if (i <= begin) return false;
    uint32_t cp = codes_[i], prev = codes_[i - 1];
    return (IsWideScript(cp) || IsWideScript(prev)) && prev != ' ' && cp != ' ' && !NoBreakBefore(cp) &&
           !NoBreakAfter(prev);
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

  // Greedy wrapping at spaces (and between wide-script characters); a word longer than the rect
  // stays whole on its own line.
  void BreakLines() {
    lines_.clear();
    float limit = def_.rect.size().x;
    std::size_t begin = 0, lastBreak = SIZE_MAX;
    bool atSpace = false;  // lastBreak is a space, dropped at the break, not a character boundary
    float width = 0;
    for (std::size_t i = 0; i < codes_.size(); ++i) {
      if (codes_[i] == '\n') {
        EndLine(begin, i);
        begin = i + 1, lastBreak = SIZE_MAX, width = 0;
        continue;
      }
      if (codes_[i] == ' ') {
        lastBreak = i, atSpace = true;
      } else if (BreaksBefore(i, begin)) {
        lastBreak = i, atSpace = false;
      }
      width += Advance(i);
      if (width > limit && codes_[i] != ' ' && lastBreak != SIZE_MAX && lastBreak >= begin &&
          (atSpace || lastBreak > begin)) {
        EndLine(begin, lastBreak);
        begin = atSpace ? lastBreak + 1 : lastBreak, lastBreak = SIZE_MAX;
        width = Width(begin, i + 1);
      }
    }
    EndLine(begin, codes_.size());
  }

  void PlaceLines(std::vector<PlacedGlyph>& out) {
    out.clear();
    float size = def_.fontSize;
    float lineHeight = LineHeight();
    float blockHeight = float(lines_.size()) * lineHeight - font_.lineGap() * size;
    int column = int(def_.alignment) % 3, row = int(def_.alignment) / 3;
    const Rect& r = def_.rect;
    float top = row == 0 ? r.max.y : row == 1 ? r.centre().y + blockHeight * 0.5f : r.min.y + blockHeight;
    float baseline = top - font_.ascent() * size;
    for (const Line& line : lines_) {
      float x = column == 0 ? r.min.x : column == 1 ? r.centre().x - line.width * 0.5f : r.max.x - line.width;
      for (std::size_t i = line.begin; i < line.end; ++i) {
        GlyphSource::Found f = Find(codes_[i]);
        if (const Glyph* g = f.glyph; g && g->box.max.x > g->box.min.x) {
          Vec2 pen(x, baseline);
          out.push_back({{pen + g->box.min * unit_, pen + g->box.max * unit_}, g->uvMin, g->uvMax, f.atlas});
        }
        x += Advance(i);
      }
      baseline -= lineHeight;
    }
  }

  const GlyphSource& source_;
  const Font& font_;
  const TextLayoutDef& def_;
  float unit_;  // rect units per atlas pixel
  std::vector<uint32_t>& codes_;
  std::vector<Line>& lines_;
};

}  // namespace

bool TextExtent::Fits(const Rect& rect) const {
  constexpr float kSlack = 0.5f;  // rounding, in the rect's units
  return width <= rect.size().x + kSlack && height <= rect.size().y + kSlack;
}

TextExtent LayoutText(const Font& font, const GlyphAtlas& atlas, const TextLayoutDef& def,
                      std::vector<PlacedGlyph>& out) {
  thread_local Scratch scratch;
  return Layouter(GlyphSource(font, atlas), def, scratch).Run(out);
}

TextExtent LayoutText(const FontChain& fonts, float pixelSize, const TextLayoutDef& def,
                      std::vector<PlacedGlyph>& out) {
  out.clear();
  if (fonts.count == 0) return {};
  thread_local Scratch scratch;
  return Layouter(GlyphSource(fonts, pixelSize), def, scratch).Run(out);
}

float FitFontSize(const FontChain& fonts, float pixelSize, const TextLayoutDef& def, float minScale, bool& fits,
                  std::vector<PlacedGlyph>& scratch) {
  constexpr float kStep = 0.94f;
  TextLayoutDef tried = def;
  for (float scale = 1.f;; scale *= kStep) {
    float last = std::max(scale, minScale);
    tried.fontSize = def.fontSize * last;
    fits = LayoutText(fonts, pixelSize, tried, scratch).Fits(def.rect);
    if (fits || last <= minScale) return tried.fontSize;
  }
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
