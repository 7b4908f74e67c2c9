#pragma once
// The system's clipboard, for a line the player shares. Backends: SdlClipboard (SDL's clipboard:
// the desktop's, and the browser's in the web build) and RecordingClipboard (tests and headless
// runs).
#include <string_view>

namespace sb {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the text could not be copied; the failure is logged, never fatal.
  virtual bool SetText(std::string_view text) = 0;
};

}  // namespace sb
