#pragma once
// Hands an address to the system (SDL_OpenURL: the desktop's browser, or the phone's store app)
// and logs it. A desktop has no store: a store address ("market:") is only logged there.
#include "platform/sdk/UrlOpener.h"

namespace sb {

class SdlUrlOpener : public UrlOpener {
 public:
  bool OpenUrl(std::string_view url) override;
};

}  // namespace sb
