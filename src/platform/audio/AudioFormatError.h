#pragma once
// Bad or unreadable sound data. The message says what was wrong; loaders add the file's path.
#include <stdexcept>

namespace sb {

class AudioFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sb
