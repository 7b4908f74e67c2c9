#pragma once
// SDL's clipboard: the desktop's, or the browser's in the web build. Needs SDL's video, which a
// window has started.
#include "platform/sdk/Clipboard.h"

namespace sb {

class SdlClipboard : public Clipboard {
 public:
  bool SetText(std::string_view text) override;
};

}  // namespace sb
