#include "platform/sdk/SdkServices.h"

#include <memory>

#include "platform/core/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/GamepadHaptics.h"
#include "platform/sdk/JsonlAnalytics.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/RecordingClipboard.h"
#include "platform/sdk/RecordingHaptics.h"
#include "platform/sdk/RecordingUrlOpener.h"
#include "platform/sdk/SdlClipboard.h"
#include "platform/sdk/SdlUrlOpener.h"
#include "platform/sdk/WebHaptics.h"

namespace sb {

void ProvideSdkServices(World& world, const SdkOptions& options) {
  LocalAdSettings ads;
  ads.fill = options.adFill;
  ads.lockstep = options.lockstep;
  world.Provide<AdsSdk>(std::make_unique<AdsSdk>(std::make_unique<LocalAdNetwork>(ads)));
  if (options.replay)
    world.Provide<Analytics>(std::make_unique<RecordingAnalytics>());
  else
    world.Provide<Analytics>(std::make_unique<JsonlAnalytics>(options.dataDir));
  if (options.headless) {
    world.Provide<Haptics>(std::make_unique<RecordingHaptics>());
    world.Provide<UrlOpener>(std::make_unique<RecordingUrlOpener>());
    world.Provide<Clipboard>(std::make_unique<RecordingClipboard>());
  } else {
#ifdef __EMSCRIPTEN__
    world.Provide<Haptics>(std::make_unique<WebHaptics>());
#else
    world.Provide<Haptics>(std::make_unique<GamepadHaptics>());
#endif
    world.Provide<UrlOpener>(std::make_unique<SdlUrlOpener>());
    world.Provide<Clipboard>(std::make_unique<SdlClipboard>());
  }
}

}  // namespace sb
