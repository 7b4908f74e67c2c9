// UI fonts: any bytes the table check passes are read by stb_truetype as the game reads them
// (metrics, glyphs, kerning, the packed atlas), inside the buffer. stb is compiled in here, so the
// sanitizers and the fuzzer see its reads.
#include <cstddef>
#include <cstdint>
#include <vector>

// As Debian's libstb builds it: the rectangle packer first, so the font packer uses it.
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "platform/ui/FontTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!sb::CheckFontTables(data, size).empty()) return 0;
  std::vector<unsigned char> font(data, data + size);
  font.resize(size + sb::kFontReadSlack, 0);  // as Font::Load keeps it
  stbtt_fontinfo info;
  int offset = stbtt_GetFontOffsetForIndex(font.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, font.data(), offset)) return 0;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForMappingEmToPixels(&info, 16.f);
  for (int cp : {int('A'), int('V'), int('T'), int('o'), 0x416, 0x2014}) {
    int x0, y0, x1, y1;
    stbtt_FindGlyphIndex(&info, cp);
    stbtt_GetCodepointBitmapBox(&info, cp, scale, scale, &x0, &y0, &x1, &y1);
    stbtt_GetCodepointKernAdvance(&info, cp, 'A');
  }
  // The atlas as Font::Bake packs it, on a small page: big glyphs just do not fit.
  std::vector<unsigned char> page(128 * 128);
  std::vector<stbtt_packedchar> chars(64);
  stbtt_pack_context pack;
  if (stbtt_PackBegin(&pack, page.data(), 128, 128, 0, 1, nullptr)) {
    stbtt_pack_range ranges[] = {{STBTT_POINT_SIZE(12.f), 'A', nullptr, 32, chars.data(), 0, 0},
                                 {STBTT_POINT_SIZE(12.f), 0x410, nullptr, 32, chars.data() + 32, 0, 0}};
    stbtt_PackFontRanges(&pack, font.data(), 0, ranges, 2);
    stbtt_PackEnd(&pack);
  }
  return 0;
}
