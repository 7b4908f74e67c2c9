#pragma once
// stb_truetype reads a font's tables wherever the file says they are, without knowing the file's
// length: a truncated or damaged file would send it past the end. This checks, before it reads,
// that every table and the parts of them it looks up lie inside the file.
#include <cstddef>
#include <string>

namespace sb {

// Inside the tables, stb follows 16-bit counts and offsets (a glyph's points, a character map's
// ranges) that the check does not walk; each reaches at most a few hundred KB past where it
// starts, so this many zeros after the file's bytes keep a damaged glyph's reads inside the buffer.
inline constexpr std::size_t kFontReadSlack = std::size_t(1) << 20;

// Empty when stb_truetype may read the font; else what is wrong ("its table \"glyf\" runs past the
// end of the file").
std::string CheckFontTables(const unsigned char* data, std::size_t size);

}  // namespace sb
