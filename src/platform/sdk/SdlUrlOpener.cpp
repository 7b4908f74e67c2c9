#include "platform/sdk/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace sb {

bool SdlUrlOpener::OpenUrl(std::string_view url) {
  std::string address(url);
  log::Info("url: {}", address);
#ifndef __ANDROID__
  // A desktop has no app store to take a store address: the log line is all it gets.
  if (address.starts_with("market:")) return true;
#endif
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  log::Warn("url: cannot open {}: {}", address, SDL_GetError());
  return false;
}

}  // namespace sb
