#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>

#include "platform/core/FileText.h"
#include "platform/core/Log.h"
#include "platform/ui/FontTables.h"

namespace sb {

namespace {

struct CodepointRange {
  int first;
  int count;
};
// Printable ASCII, Latin-1, Cyrillic, dashes/quotes/ellipsis.
constexpr CodepointRange kRanges[] = {{32, 95}, {160, 96}, {0x400, 96}, {0x2013, 20}};
// Empty pixels between glyphs, so bilinear filtering at a glyph's edge does not pick up its
// neighbour.
constexpr int kPadding = 1;

using Codepoints = std::vector<int>;

// Fonts with every script run to about 20 MB.
constexpr std::size_t kMaxFontBytes = std::size_t(64) << 20;

bool ReadFile(const std::string& path, std::vector<unsigned char>& out, std::string& why) {
  std::optional<std::string> text = ReadFileText(path, kMaxFontBytes, why);
  if (!text) return false;
  out.assign(text->begin(), text->end());
  if (out.empty()) why = "is empty";
  return !out.empty();
}

// Starts at 64, so that is the smallest result; 300 gives 512.
int NextPowerOfTwo(int v) {
  int p = 64;
  while (p < v) p *= 2;
  return p;
}

long GlyphArea(const stbtt_fontinfo& info, const Codepoints& codes, int pixelSize) {
  float scale = stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
  long area = 0;
  for (int cp : codes) {
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&info, cp, scale, scale, &x0, &y0, &x1, &y1);
    area += long(x1 - x0 + kPadding) * long(y1 - y0 + kPadding);
  }
  return area;
}

// A first guess at the atlas side from the glyph boxes; Pack grows it if the packer disagrees.
int EstimateSide(long area, int pixelSize) { return NextPowerOfTwo(int(std::sqrt(double(area) * 1.2)) + pixelSize); }

struct PackedGlyphs {
  int width = 0, height = 0;
  std::vector<unsigned char> coverage;  // one byte a pixel, top row first
  std::vector<stbtt_packedchar> chars;  // the font's code points in order
  bool complete = false;
};

bool TryPack(const unsigned char* data, const Codepoints& codes, int pixelSize, PackedGlyphs& p) {
  p.coverage.assign(std::size_t(p.width) * p.height, 0);
  p.chars.assign(codes.size(), {});
  if (codes.empty()) return true;
  // stb takes a non-const list it never writes.
  stbtt_pack_range range{
      STBTT_POINT_SIZE(float(pixelSize)), 0, const_cast<int*>(codes.data()), int(codes.size()), p.chars.data(), 0, 0};
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, p.coverage.data(), p.width, p.height, 0, kPadding, nullptr)) return false;
  bool all = stbtt_PackFontRanges(&pack, data, 0, &range, 1) != 0;
  stbtt_PackEnd(&pack);
  return all;
}

// The packer fills the atlas from the top row down: the rows under the lowest glyph are dropped,
// since a texture needs no power-of-two height (a third to a half of a big atlas's bytes).
void DropEmptyRows(PackedGlyphs& p) {
  int used = 1;
  for (const stbtt_packedchar& c : p.chars) used = std::max(used, int(c.y1) + kPadding);
  p.height = std::min(p.height, used);
  p.coverage.resize(std::size_t(p.width) * std::size_t(p.height));
  p.coverage.shrink_to_fit();  // an atlas packed ahead may wait a while to be drawn
}

// The packer works in a buffer of the whole atlas: it starts about as tall as the glyphs fill (a
// quarter of the square for a big size), and grows twice as tall until they fit.
PackedGlyphs Pack(const stbtt_fontinfo& info, const unsigned char* data, const Codepoints& codes, int pixelSize) {
  PackedGlyphs p;
  long area = GlyphArea(info, codes, pixelSize);
  p.width = EstimateSide(area, pixelSize);
  p.height = std::min(p.width, int(double(area) * 1.3 / p.width) + 2 * pixelSize);
  while (!(p.complete = TryPack(data, codes, pixelSize, p)) && p.height < 4096) {
    if (p.height >= p.width) p.width *= 2;
    p.height = std::min(p.height * 2, p.width);
  }
  DropEmptyRows(p);
  return p;
}

// Texture row 0 is the bottom, so the rows go in upside down.
void FlipRows(PackedGlyphs& p) {
  std::vector<unsigned char> row(std::size_t(p.width));
  for (int y = 0; y < p.height / 2; ++y) {
    unsigned char* a = p.coverage.data() + std::size_t(y) * p.width;
    unsigned char* b = p.coverage.data() + std::size_t(p.height - 1 - y) * p.width;
    std::copy(a, a + p.width, row.begin());
    std::copy(b, b + p.width, a);
    std::copy(row.begin(), row.end(), b);
  }
}

Glyph ToGlyph(const stbtt_packedchar& c, int width, int height) {
  Glyph g;
  // The packer's offsets run downwards from the baseline, so they are negated and swapped: yoff
  // -20 and yoff2 4 become a box from y -4 to 20.
  g.box = {{c.xoff, -c.yoff2}, {c.xoff2, -c.yoff}};
  // The v axis is flipped to match the reversed rows: with height 256, rows 0 to 64 become v 0.75
  // to 1.
  g.uvMin = {float(c.x0) / float(width), 1.f - float(c.y1) / float(height)};
  g.uvMax = {float(c.x1) / float(width), 1.f - float(c.y0) / float(height)};
  g.advance = c.xadvance;
  return g;
}

std::unordered_map<uint32_t, Glyph> Glyphs(const Codepoints& codes, const PackedGlyphs& p) {
  std::unordered_map<uint32_t, Glyph> glyphs;
  for (std::size_t i = 0; i < codes.size(); ++i)
    glyphs.emplace(uint32_t(codes[i]), ToGlyph(p.chars[i], p.width, p.height));
  return glyphs;
}

PackedGlyphs PackFlipped(const stbtt_fontinfo& info, const unsigned char* data, const Codepoints& codes,
                         int pixelSize) {
  PackedGlyphs p = Pack(info, data, codes, pixelSize);
  FlipRows(p);
  return p;
}

// The code points of `wanted` that the font has a glyph for, sorted, each once: stb would pack the
// missing-glyph box for the others, and the text falls back to another font for them.
Codepoints Present(const stbtt_fontinfo& info, std::vector<uint32_t> wanted) {
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  Codepoints codes;
  for (uint32_t cp : wanted)
    if (cp <= 0x10FFFF && stbtt_FindGlyphIndex(&info, int(cp))) codes.push_back(int(cp));
  return codes;
}

}  // namespace

struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};  // read only once loaded, so workers may pack from it while kerning is looked up
  float emScale = 0;      // font units to ems
  Codepoints codes;       // what the atlases hold; changed only while no packing is pending
  // Atlases being packed ahead on worker threads; last, so that they finish before the data goes.
  std::array<std::future<PackedGlyphs>, kBuckets.size()> pending;
};

Font::Font() : face_(std::make_unique<Face>()) {}
// Defined here because unique_ptr needs the complete Face to destroy it, and the header only
// declares it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::shared_ptr<Font> font(new Font());
  Face& face = *font->face_;
  if (!ReadFile(path, face.data, error)) return nullptr;
  if (std::string damage = CheckFontTables(face.data.data(), face.data.size()); !damage.empty())
    return error = damage, nullptr;
  face.data.resize(face.data.size() + kFontReadSlack, 0);
  int offset = stbtt_GetFontOffsetForIndex(face.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face.info, face.data.data(), offset))
    return error = "is not a TrueType font", nullptr;
  font->path_ = path;
  face.emScale = stbtt_ScaleForMappingEmToPixels(&face.info, 1.f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  font->ascent_ = float(ascent) * face.emScale;
  font->descent_ = float(descent) * face.emScale;
  font->lineGap_ = float(gap) * face.emScale;
  face.codes = Present(face.info, BaseCodepoints());
  return font;
}

std::vector<uint32_t> Font::BaseCodepoints() {
  std::vector<uint32_t> codes;
  for (const CodepointRange& r : kRanges)
    for (int cp = r.first; cp < r.first + r.count; ++cp) codes.push_back(uint32_t(cp));
  return codes;
}

void Font::SetCodepoints(std::vector<uint32_t> codepoints) {
  Codepoints codes = Present(face_->info, std::move(codepoints));
  if (codes == face_->codes) return;
  for (auto& pending : face_->pending)
    if (pending.valid()) pending.wait();  // the workers read the list being replaced
  for (auto& pending : face_->pending) pending = {};
  face_->codes = std::move(codes);
  ForgetAtlases();
}

bool Font::Covers(uint32_t codepoint) const {
  return std::binary_search(face_->codes.begin(), face_->codes.end(), int(codepoint));
}

// Takes the first bucket not below the size: 33 goes to 40. Sizes above 128 use the 128 bucket.
int Font::BucketFor(float pixelSize) {
  for (std::size_t i = 0; i < kBuckets.size(); ++i)
    if (float(kBuckets[i]) >= pixelSize) return int(i);
  return int(kBuckets.size()) - 1;
}

const GlyphAtlas& Font::AtlasFor(float pixelSize) {
  int bucket = BucketFor(pixelSize);
  if (!atlases_[bucket]) atlases_[bucket] = Bake(bucket);
  return *atlases_[bucket];
}

void Font::BakeAhead(float pixelSize) {
  if (face_->codes.empty()) return;  // a face the current texts use none of (CJK in English)
  int bucket = BucketFor(pixelSize);
  std::future<PackedGlyphs>& pending = face_->pending[std::size_t(bucket)];
  if (atlases_[bucket] || pending.valid()) return;
#ifdef __EMSCRIPTEN__
  atlases_[bucket] = Bake(bucket);  // the browser build starts no threads
#else
  const Face& face = *face_;
  pending = std::async(std::launch::async, [&face, size = kBuckets[std::size_t(bucket)]] {
    return PackFlipped(face.info, face.data.data(), face.codes, size);
  });
#endif
}

void Font::ForgetAtlases() {
  for (auto& atlas : atlases_) atlas.reset();
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  return float(stbtt_GetCodepointKernAdvance(&face_->info, int(left), int(right))) * face_->emScale;
}

// The bucket's atlas: packed ahead (waiting for it if it is not done yet), or packed now.
std::unique_ptr<GlyphAtlas> Font::Bake(int bucket) {
  int pixelSize = kBuckets[std::size_t(bucket)];
  std::future<PackedGlyphs>& pending = face_->pending[std::size_t(bucket)];
  bool ahead = pending.valid();
  PackedGlyphs packed = ahead ? pending.get() : PackFlipped(face_->info, face_->data.data(), face_->codes, pixelSize);
  if (!packed.complete)
    log::Warn("ui: font {} does not fit a 4096-pixel atlas at {} px; some glyphs are missing", path_, pixelSize);
  // One byte a pixel, and no copy kept once the GPU has it: atlases are never edited.
  auto texture = Texture::Create(
      {packed.width, packed.height, TextureFilter::Bilinear, TextureWrap::Clamp, TextureFormat::Coverage8, false},
      packed.coverage);
  log::Debug("ui: baked {} at {} px into a {}x{} atlas{}", path_, pixelSize, packed.width, packed.height,
             ahead ? "" : ", packed on the spot");
  return std::make_unique<GlyphAtlas>(pixelSize, std::move(texture), Glyphs(face_->codes, packed));
}

}  // namespace sb
