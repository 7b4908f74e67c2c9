#include "ads/MonetizationScript.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sb {

MonetizationScript* MonetizationScript::Instance() { return World::Current().FindInstance<MonetizationScript>(); }

void MonetizationScript::Awake() {
  if (MonetizationScript* first = world().FindInstance<MonetizationScript>(); first && first != this) {
    log::Warn("Warning: multiple {} in scene!", gameObject().name());
    return;
  }
  world().RegisterInstance(*this);
}

bool MonetizationScript::ShowInterstitialAd() {
  log::Info("ads: an interstitial is asked for; none is loaded yet");
  return false;
}

}  // namespace sb
