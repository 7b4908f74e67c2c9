#pragma once
// Reading a whole input file (a scene, an input script, a replay) without hanging or running out
// of memory: only a regular file is read (a FIFO would block, /dev/zero never ends), and only up to
// a size its reader can use.
#include <cstddef>
#include <optional>
#include <string>

namespace sb {

// The file's bytes; none, with `why` saying so ("cannot be read (missing or no permission)", "is not
// a regular file", "holds more than 16 MB"), when it cannot be used. `why` follows the file's name.
std::optional<std::string> ReadFileText(const std::string& path, std::size_t maxBytes, std::string& why);

}  // namespace sb
