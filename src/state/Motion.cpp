/*
 * Either source can turn reduced motion on; a service that says false still leaves the preference
 * to decide.
 */
#include "state/Motion.h"

#include "platform/core/World.h"
#include "state/Prefs.h"

namespace sb {

bool ReducedMotion(World& world) {
  if (const MotionSettings* settings = world.Get<MotionSettings>(); settings && settings->reducedMotion) return true;
  return Prefs(world).GetInt("ReducedMotion") == 1;
}

}  // namespace sb
