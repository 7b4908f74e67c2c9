#pragma once
// Picks the SDK backends for a run and gives them to the world as services: AdsSdk, Analytics,
// Haptics, UrlOpener and Clipboard (find them with world.Get<AdsSdk>() and so on).
//
//   window:   house ads answered on a worker thread; analytics to <data dir>/analytics.jsonl;
//             a game controller's rumble (the phone's vibration in the browser build); SDL_OpenURL;
//             SDL's clipboard.
//   headless: house ads in lockstep with game time (the run repeats); the same analytics file;
//             recording haptics, URL opener and clipboard, so a bot never rumbles a pad or opens a browser.
//   replay:   analytics kept in memory, so watching a run again adds nothing to the player's file.
#include <string>

#include "platform/sdk/LocalAdNetwork.h"

namespace sb {

class World;

struct SdkOptions {
  std::string dataDir;
  AdFill adFill = AdFill::Fill;  // the app's --ads
  bool headless = false;
  bool lockstep = false;  // ad answers wait for game time (headless runs, and --lockstep windows)
  bool replay = false;    // the events are a recorded run's: kept in memory, out of the player's file
};

void ProvideSdkServices(World& world, const SdkOptions& options);

}  // namespace sb
