/*
 * Both overloads end in the same lookup; the one without a world argument uses whichever world is
 * current.
 */
#include "state/Prefs.h"

#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace sb {

PrefStore& Prefs(World& world) {
  if (PrefStore* store = world.Get<PrefStore>()) return *store;
  return world.Provide<PrefStore>(std::make_unique<MemoryPrefStore>());
}

PrefStore& Prefs() { return Prefs(World::Current()); }

}  // namespace sb
