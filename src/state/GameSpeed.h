#pragma once
// The game speed for players who need more time to react: a level runs at 100 %, 85 % or 70 % of
// its usual pace. Stored as the percentage under "GameSpeed"; the menu and its screens keep their pace.
#include <cstdint>

namespace sb {

class PrefStore;

inline constexpr int32_t kGameSpeeds[] = {100, 85, 70};
inline constexpr int32_t kDefaultGameSpeed = 100;

// The stored speed, as the nearest of kGameSpeeds (a repaired store holds 70..100); 100 when
// nothing is stored.
int32_t StoredGameSpeed(PrefStore& prefs);
// The speed after `speed` in the settings panel's cycle, 100 after the slowest.
int32_t NextGameSpeed(int32_t speed);
// The time scale a level runs at: the stored speed over 100.
float GameTimeScale(PrefStore& prefs);

}  // namespace sb
