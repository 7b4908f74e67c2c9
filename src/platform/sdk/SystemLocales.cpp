#include "platform/sdk/SystemLocales.h"

#include <SDL.h>

namespace sb {

// SDL asks the desktop (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and, in the browser, navigator.languages.
std::vector<std::string> SystemLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l)
    out.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
  SDL_free(locales);
  return out;
}

}  // namespace sb
