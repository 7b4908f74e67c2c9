#include "platform/sdk/SdlClipboard.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace sb {

bool SdlClipboard::SetText(std::string_view text) {
  std::string line(text);
  if (SDL_SetClipboardText(line.c_str()) == 0) {
    log::Info("clipboard: \"{}\"", line);
    return true;
  }
  log::Warn("clipboard: cannot copy \"{}\": {}", line, SDL_GetError());
  return false;
}

}  // namespace sb
