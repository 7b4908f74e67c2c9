#include "platform/ui/FontTables.h"

#include <cstdint>
#include <optional>
#include <string_view>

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
    numGlyphs_ = bytes_.U16(maxp->offset + 4);
    uint32_t longMetrics = bytes_.U16(hhea->offset + 34);
    uint64_t shortMetrics = numGlyphs_ > longMetrics ? numGlyphs_ - longMetrics : 0;
    if (longMetrics == 0 || hmtx->length < uint64_t(longMetrics) * 4 + shortMetrics * 2)
      return "has an hmtx table too short for its glyphs";
    if (std::string error = CheckGlyphs(bytes_.U16(head->offset + 50)); !error.empty()) return error;
    if (std::string error = CheckCmap(*cmap); !error.empty()) return error;
    return CheckKern();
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
    uint64_t previous = 0;
    for (uint64_t g = 0; g <= numGlyphs_; ++g) {
      uint64_t at = loca->offset + g * width;
      uint64_t offset = locaFormat == 0 ? uint64_t(bytes_.U16(at)) * 2 : bytes_.U32(at);
      if (offset < previous || offset > glyf->length) return "has a loca index pointing outside its glyf table";
      previous = offset;
    }
    return {};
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

  FontBytes bytes_;
  uint32_t numTables_ = 0;
  uint64_t directory_ = 0;
  uint32_t numGlyphs_ = 0;
};

}  // namespace

std::string CheckFontTables(const unsigned char* data, std::size_t size) { return FontCheck(data, size).Run(); }

}  // namespace sb
