#include "platform/ui/FontTables.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace sb {
namespace {

struct Table {
  uint64_t offset = 0, length = 0;
};

// Big-endian reads that know where the file ends.
class FontBytes {
 public:
  FontBytes(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t size() const { return size_; }
  bool Has(uint64_t at, uint64_t bytes) const { return at <= size_ && bytes <= size_ - at; }
  uint32_t U8(uint64_t at) const { return Has(at, 1) ? data_[at] : 0; }
  uint32_t U16(uint64_t at) const { return Has(at, 2) ? uint32_t(data_[at] << 8 | data_[at + 1]) : 0; }
  uint32_t U32(uint64_t at) const { return Has(at, 4) ? U16(at) << 16 | U16(at + 2) : 0; }

 private:
  const unsigned char* data_;
  std::size_t size_;
};

uint32_t Tag(const char (&name)[5]) {
  return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
         uint32_t(uint8_t(name[3]));
}

class FontCheck {
 public:
  FontCheck(const unsigned char* data, std::size_t size) : bytes_(data, size) {}

  std::string Run() {
    if (!bytes_.Has(0, 12)) return "is too short to be a font";
    uint64_t start = 0;
    if (bytes_.U32(0) == Tag("ttcf")) {  // a collection: stb reads its first font
      if (!bytes_.Has(0, 16)) return "is a font collection cut short";
      start = bytes_.U32(12);
    }
    uint32_t version = bytes_.U32(start);
    if (version != 0x00010000 && version != Tag("true") && version != Tag("OTTO") && version != Tag("typ1"))
      return "is not a TrueType font";
    numTables_ = bytes_.U16(start + 4);
    directory_ = start + 12;
    if (!bytes_.Has(directory_, uint64_t(numTables_) * 16)) return "has a table directory that runs past the end";
    for (uint32_t i = 0; i < numTables_; ++i) {
      uint64_t entry = directory_ + uint64_t(i) * 16;
      if (!bytes_.Has(bytes_.U32(entry + 8), bytes_.U32(entry + 12)))
        return "has a table that runs past the end of the file (cut short?)";
    }
    return CheckTables();
  }

 private:
  std::optional<Table> Find(const char (&name)[5]) const {
    for (uint32_t i = 0; i < numTables_; ++i) {
      uint64_t entry = directory_ + uint64_t(i) * 16;
      if (bytes_.U32(entry) == Tag(name)) return Table{bytes_.U32(entry + 8), bytes_.U32(entry + 12)};
    }
    return std::nullopt;
  }

  std::string CheckTables() {
    auto head = Find("head"), hhea = Find("hhea"), hmtx = Find("hmtx"), maxp = Find("maxp"), cmap = Find("cmap");
    if (!head || !hhea || !hmtx || !maxp || !cmap) return "lacks one of the tables cmap, head, hhea, hmtx, maxp";
    if (head->length < 54 || hhea->length < 36 || maxp->length < 6) return "has a head, hhea or maxp table cut short";
    // Every size is a division by it (OpenType allows 16 to 16384).
    uint32_t unitsPerEm = bytes_.U16(head->offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return "has a head table with no usable units per em";
    numGlyphs_ = bytes_.U16(maxp->offset + 4);
    uint32_t longMetrics = bytes_.U16(hhea->offset + 34);
    uint64_t shortMetrics = numGlyphs_ > longMetrics ? numGlyphs_ - longMetrics : 0;
    if (longMetrics == 0 || hmtx->length < uint64_t(longMetrics) * 4 + shortMetrics * 2)
      return "has an hmtx table too short for its glyphs";
    if (std::string error = CheckGlyphs(bytes_.U16(head->offset + 50)); !error.empty()) return error;
    if (std::string error = CheckCmap(*cmap); !error.empty()) return error;
    if (std::string error = CheckGpos(); !error.empty()) return error;
    return CheckKern();
  }

  // stb's kerning by glyph classes indexes an array of class1Count x class2Count values, which could
  // lie gigabytes away: each such array stb may read must end inside the table.
  std::string CheckGpos() {
    auto gpos = Find("GPOS");
    if (!gpos || gpos->length < 10 || bytes_.U16(gpos->offset) != 1 || bytes_.U16(gpos->offset + 2) != 0) return {};
    const uint64_t end = gpos->offset + gpos->length;
    const uint64_t lookups = gpos->offset + bytes_.U16(gpos->offset + 8);
    for (uint32_t i = 0, n = bytes_.U16(lookups); i < n; ++i) {
      const uint64_t lookup = lookups + bytes_.U16(lookups + 2 + 2 * uint64_t(i));
      if (bytes_.U16(lookup) != 2) continue;  // pair adjustment only
      for (uint32_t t = 0, subtables = bytes_.U16(lookup + 4); t < subtables; ++t) {
        const uint64_t table = lookup + bytes_.U16(lookup + 6 + 2 * uint64_t(t));
        if (bytes_.U16(table) != 2 || bytes_.U16(table + 4) != 4 || bytes_.U16(table + 6) != 0) continue;
        const uint64_t values = uint64_t(bytes_.U16(table + 12)) * bytes_.U16(table + 14) * 2;
        if (table + 16 + values > end) return "has a GPOS kerning table that runs past its end";
      }
    }
    return {};
  }

  // Outlines: a glyf table with its loca index inside it. stb reads CFF outlines without their
  // table's length, so those fonts are refused.
  std::string CheckGlyphs(uint32_t locaFormat) {
    auto glyf = Find("glyf"), loca = Find("loca");
    if (!glyf)
      return Find("CFF ") ? "has CFF outlines; only TrueType (glyf) outlines are read" : "has no glyf outlines";
    if (!loca || locaFormat > 1) return "has no usable loca index of its glyphs";
    const uint64_t width = locaFormat == 0 ? 2 : 4;
    if (loca->length < (uint64_t(numGlyphs_) + 1) * width) return "has a loca index shorter than its glyphs";
    glyphs_.clear();
    for (uint64_t g = 0; g <= numGlyphs_; ++g) {
      uint64_t at = loca->offset + g * width;
      uint64_t offset = locaFormat == 0 ? uint64_t(bytes_.U16(at)) * 2 : bytes_.U32(at);
      if ((!glyphs_.empty() && glyf->offset + offset < glyphs_.back()) || offset > glyf->length)
        return "has a loca index pointing outside its glyf table";
      glyphs_.push_back(glyf->offset + offset);
    }
    for (uint32_t g = 0; g < numGlyphs_; ++g)
      if (!GlyphReadable(g)) return "has a damaged glyph (" + std::to_string(g) + ")";
    std::vector<int> depth(numGlyphs_, -1);
    for (uint32_t g = 0; g < numGlyphs_; ++g)
      if (ComponentDepth(g, depth) > kMaxComponentDepth)
        return "has a composite glyph nested too deep or in a loop (" + std::to_string(g) + ")";
    return {};
  }

  // What stb assumes of a glyph's outline: a header inside the glyph with a box the right way up,
  // contour ends that go up, and no last contour of a single off-curve point (stb then reads past
  // its own array).
  bool GlyphReadable(uint32_t g) const {
    const uint64_t start = glyphs_[g], length = glyphs_[g + 1] - start;
    if (length == 0) return true;  // no outline (a space)
    if (length < 10) return false;
    // stb sizes the glyph's bitmap from its box: an inverted one is a negative size.
    auto coordinate = [&](uint64_t at) { return int16_t(bytes_.U16(start + at)); };
    if (coordinate(2) > coordinate(6) || coordinate(4) > coordinate(8)) return false;
    const int contours = int16_t(bytes_.U16(start));
    if (contours <= 0) return true;  // composite, or nothing
    if (length < 10 + 2 * uint64_t(contours) + 2) return false;
    int64_t previous = -1;
    bool lastAlone = false;
    for (int c = 0; c < contours; ++c) {
      int64_t end = bytes_.U16(start + 10 + 2 * uint64_t(c));
      if (end <= previous) return false;
      lastAlone = end - previous == 1;
      previous = end;
    }
    return !lastAlone || (LastPointFlags(start, contours, uint32_t(previous) + 1) & 1) != 0;
  }

  // The flags of a simple glyph's last point, read as stb reads them (a flag with bit 3 repeats).
  uint32_t LastPointFlags(uint64_t start, int contours, uint32_t points) const {
    uint64_t at = start + 10 + 2 * uint64_t(contours);
    at += 2 + bytes_.U16(at);  // the instructions
    uint32_t flags = 0, repeat = 0;
    for (uint32_t i = 0; i < points; ++i) {
      if (repeat > 0) {
        --repeat;
        continue;
      }
      flags = bytes_.U8(at++);
      if (flags & 8) repeat = bytes_.U8(at++);
    }
    return flags;
  }

  // The glyphs a composite glyph draws, as stb walks its component records.
  std::vector<uint32_t> Components(uint32_t g) const {
    std::vector<uint32_t> parts;
    const uint64_t start = glyphs_[g], end = glyphs_[g + 1];
    if (end - start < 10 || int16_t(bytes_.U16(start)) >= 0) return parts;
    for (uint64_t at = start + 10; at + 4 <= end;) {
      uint32_t flags = bytes_.U16(at);
      parts.push_back(bytes_.U16(at + 2));
      at += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
      if (!(flags & 0x20)) break;  // no more components
    }
    return parts;
  }

  // Nesting of composite glyphs below `g`; past the limit for a loop (stb would recurse for ever).
  int ComponentDepth(uint32_t g, std::vector<int>& depth) const {
    if (g >= numGlyphs_) return 0;  // stb draws nothing for it
    if (depth[g] == kVisiting) return kMaxComponentDepth + 1;
    if (depth[g] >= 0) return depth[g];
    depth[g] = kVisiting;
    int deepest = 0;
    for (uint32_t part : Components(g)) {
      deepest = std::max(deepest, 1 + ComponentDepth(part, depth));
      if (deepest > kMaxComponentDepth) break;
    }
    depth[g] = deepest;
    return deepest;
  }

  // Each character map stb may pick: its header and declared length inside the cmap table.
  std::string CheckCmap(const Table& cmap) {
    const char* bad = "has a damaged cmap table";
    uint32_t maps = bytes_.U16(cmap.offset + 2);
    if (cmap.length < 4 + uint64_t(maps) * 8) return bad;
    for (uint32_t i = 0; i < maps; ++i) {
      uint64_t sub = bytes_.U32(cmap.offset + 4 + uint64_t(i) * 8 + 4);
      if (sub + 8 > cmap.length) return bad;
      uint64_t at = cmap.offset + sub;
      uint32_t format = bytes_.U16(at);
      uint64_t length = format >= 8 ? bytes_.U32(at + 4) : bytes_.U16(at + 2);
      if (sub + length > cmap.length) return bad;
      if (format == 4 && length < 16 + uint64_t(bytes_.U16(at + 6)) * 4) return bad;
      if ((format == 12 || format == 13) && length < 16 + uint64_t(bytes_.U32(at + 12)) * 12) return bad;
      if (format == 6 && length < 10 + uint64_t(bytes_.U16(at + 8)) * 2) return bad;
      if (format == 0 && length < 262) return bad;
    }
    return {};
  }

  // The old kerning table's first subtable, which stb searches by its own pair count.
  std::string CheckKern() {
    auto kern = Find("kern");
    if (!kern || kern->length < 4 || bytes_.U16(kern->offset + 2) < 1) return {};
    if (kern->length < 18 || kern->length < 18 + uint64_t(bytes_.U16(kern->offset + 10)) * 6)
      return "has a kern table shorter than its pairs";
    return {};
  }

  static constexpr int kMaxComponentDepth = 8;
  static constexpr int kVisiting = -2;

  FontBytes bytes_;
  std::vector<uint64_t> glyphs_;  // where each glyph starts in the file, and where the last ends
  uint32_t numTables_ = 0;
  uint64_t directory_ = 0;
  uint32_t numGlyphs_ = 0;
};

}  // namespace

std::string CheckFontTables(const unsigned char* data, std::size_t size) { return FontCheck(data, size).Run(); }

}  // namespace sb
