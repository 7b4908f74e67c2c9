#pragma once
// A TrueType font held in memory. Glyphs (ASCII, Latin-1, Cyrillic and common punctuation, unless
// told other code points) are baked into an atlas once per size bucket, ahead of time (BakeAhead) or
// the first time text of that size is drawn; text of other sizes uses the next bucket up, scaled.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GlyphAtlas.h"

namespace sb {

class Font {
 public:
  // The font in `path`; null with `error` saying why when it cannot be read or parsed.
  static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  // The atlas for text drawn `pixelSize` pixels per em.
  const GlyphAtlas& AtlasFor(float pixelSize);
  // Starts packing that atlas on a worker thread (in the browser, which has none, packs it now);
  // AtlasFor then takes it, waiting only if it is not done yet.
  void BakeAhead(float pixelSize);
  // Drops every atlas made so far, to be made again when next drawn: their pixels left memory once
  // uploaded, so a new graphics context (a lost one restored) cannot be given them again.
  void ForgetAtlases();
  // The code points baked: those of `codepoints` the font has. The atlases made so far are dropped.
  void SetCodepoints(std::vector<uint32_t> codepoints);
  // What a new font bakes: ASCII, Latin-1, Cyrillic and common punctuation.
  static std::vector<uint32_t> BaseCodepoints();
  // Whether the atlases hold a glyph of the code point (the font has it and was asked for it).
  bool Covers(uint32_t codepoint) const;
  // Vertical metrics and kerning, in ems.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // below the baseline: negative
  float lineGap() const { return lineGap_; }
  float Kerning(uint32_t left, uint32_t right) const;

  // Em sizes of the buckets, smallest first.
  static constexpr std::array<int, 11> kBuckets{12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
  static int BucketFor(float pixelSize);

 private:
  struct Face;
  Font();
  std::unique_ptr<GlyphAtlas> Bake(int bucket);

  std::string path_;
  std::unique_ptr<Face> face_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::array<std::unique_ptr<GlyphAtlas>, kBuckets.size()> atlases_;
};

}  // namespace sb
