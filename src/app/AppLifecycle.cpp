/*
 * Going to the background saves preferences and suspends sound, and coming back lifts the
 * suspension. The inBackground_ flag lets only a real change through, so a repeated event neither
 * commits nor switches sound again.
 */
#include "app/AppLifecycle.h"

#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace sb {

void AppLifecycle::EnterBackground() {
  if (inBackground_) return;
  inBackground_ = true;
  if (auto* prefs = world_.Get<PrefStore>()) prefs->Commit();
  AudioService::Of(world_).SetSuspended(true);
  log::Info("app: in the background: preferences saved, sound off");
}

void AppLifecycle::EnterForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  AudioService::Of(world_).SetSuspended(false);
  log::Info("app: back in the foreground");
}

}  // namespace sb
