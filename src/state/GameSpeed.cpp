#include "state/GameSpeed.h"

#include <cstdlib>
#include <iterator>

#include "platform/prefs/PrefStore.h"

namespace sb {

int32_t StoredGameSpeed(PrefStore& prefs) {
  // No setting yet (a store the menu has not filled): the usual pace, not the slowest.
  if (!prefs.HasInt("GameSpeed")) return kDefaultGameSpeed;
  const int32_t stored = prefs.GetInt("GameSpeed");
  int32_t nearest = kDefaultGameSpeed;
  for (int32_t s : kGameSpeeds)
    if (std::abs(int64_t(s) - stored) < std::abs(int64_t(nearest) - stored)) nearest = s;
  return nearest;
}

int32_t NextGameSpeed(int32_t speed) {
  constexpr int kCount = int(std::size(kGameSpeeds));
  for (int i = 0; i < kCount; ++i)
    if (kGameSpeeds[i] == speed) return kGameSpeeds[(i + 1) % kCount];
  return kDefaultGameSpeed;
}

float GameTimeScale(PrefStore& prefs) { return float(StoredGameSpeed(prefs)) / 100.f; }

}  // namespace sb
