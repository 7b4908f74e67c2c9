/*
 * Copies SDL's preference path into a string, frees SDL's buffer and trims trailing slashes,
 * sparing a lone "/".
 */
#include "platform/sdk/UserDataPath.h"

#include <SDL.h>

namespace sb {

std::string UserDataPath(std::string_view app) {
  char* path = SDL_GetPrefPath("", std::string(app).c_str());
  if (!path) return {};
  std::string result(path);
  SDL_free(path);
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

}  // namespace sb
