#include "platform/sdk/WebHaptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sb {
namespace {
// A phone's motor has no strengths: a tap is a short buzz, the medium one a little longer.
constexpr int kLightTapMs = 10;
constexpr int kMediumTapMs = 20;
}  // namespace

void WebHaptics::LightTap() { Vibrate(kLightTapMs); }
void WebHaptics::MediumTap() { Vibrate(kMediumTapMs); }

void WebHaptics::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
#ifdef __EMSCRIPTEN__
  // clang-format off
  EM_ASM({ if (typeof navigator !== 'undefined' && navigator.vibrate) navigator.vibrate($0); }, milliseconds);
  // clang-format on
#endif
}

}  // namespace sb
