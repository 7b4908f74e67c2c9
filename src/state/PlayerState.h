#pragma once
// What the game remembers between launches: the first values of the keys and the unlock writes.
#include <string_view>

namespace sb {

class PrefStore;

// Writes the first-launch keys, in order, when "FirstLaunch" does not exist yet.
void WriteFirstLaunchKeys(PrefStore& prefs);
// Writes "RateCounter" = 5 and "RateDone" = 0 when "RateCounter" does not exist yet.
void WriteRateKeys(PrefStore& prefs);
// The key write that an opening tag ("OpenWaffle", "OpenKnife", ...) unlocks; false for an unknown tag.
bool WriteUnlock(PrefStore& prefs, std::string_view openingTag);

}  // namespace sb
