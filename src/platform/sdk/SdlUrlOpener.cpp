#include "platform/sdk/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace sb {

bool SdlUrlOpener::OpenUrl(std::string_view url) {
  std::string address(url);
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  log::Warn("url: cannot open {}: {}", address, SDL_GetError());
  return false;
}

}  // namespace sb
