#pragma once
// stb_truetype reads a font's tables wherever the file says they are, without knowing the file's
// length: a truncated or damaged file would send it past the end. This checks, before it reads,
// that every table and the parts of them it looks up lie inside the file.
#include <cstddef>
#include <string>

namespace sb {

// Empty when stb_truetype may read the font; else what is wrong ("its table \"glyf\" runs past the
// end of the file").
std::string CheckFontTables(const unsigned char* data, std::size_t size);

}  // namespace sb
