#pragma once
// Hands an address to the system (SDL_OpenURL: the desktop's browser, or the phone's store app).
#include "platform/sdk/UrlOpener.h"

namespace sb {

class SdlUrlOpener : public UrlOpener {
 public:
  bool OpenUrl(std::string_view url) override;
};

}  // namespace sb
