#pragma once
// Opening a web or store address outside the game. Backends: SdlUrlOpener (the system's handler for
// the address) and RecordingUrlOpener (tests and headless runs).
#include <string_view>

namespace sb {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address could not be handed on; the failure is logged, never fatal.
  virtual bool OpenUrl(std::string_view url) = 0;
};

}  // namespace sb
