// Stored values: whatever ints and floats the keys hold, after the repair every key holds an int
// in range and the level settings made from them are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "state/Level.h"
#include "state/PlayerState.h"

namespace {

bool Finite(const sb::Level& l) {
  for (float f : {l.chanceOfChoco, l.chanceOfWaffle, l.chanceOfChupa, l.chanceOfKinder, l.chanceOfMarmelad,
                  l.chanceOfOreo, l.chanceOfLollipop, l.chanceOfBwWall, l.wallMaxWidth, l.knifeSpeed})
    if (!std::isfinite(f)) return false;
  return l.countToFinish > 0 && l.countOfChoco >= 0;
}

}  // namespace

// Input: records of a key byte, a type byte and four value bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<std::string> keys;
  static const bool ready = [] {
    sb::log::SetConsoleLevel(sb::log::Level::Error);
    sb::ForEachStoredKey([](std::string_view k) { keys.emplace_back(k); });
    return true;
  }();
  (void)ready;
  sb::MemoryPrefStore store;
  const bool firstLaunch = size % 2 == 0;
  if (firstLaunch) sb::WriteFirstLaunchKeys(store);
  for (std::size_t at = 0; at + 6 <= size; at += 6) {
    const std::string& key = keys[data[at] % keys.size()];
    uint32_t bits;
    std::memcpy(&bits, data + at + 2, 4);
    if (data[at + 1] & 1) {
      float f;
      std::memcpy(&f, &bits, 4);
      store.SetFloat(key, f);
    } else {
      store.SetInt(key, int32_t(bits));
    }
  }
  sb::WriteFirstLaunchKeys(store);
  sb::WriteRateKeys(store);
  sb::WriteAssistKeys(store);
  sb::RepairStoredValues(store);
  for (const std::string& key : keys)
    if (!store.HasInt(key)) __builtin_trap();
  const int level = store.GetInt("Level");
  if (level < 1) __builtin_trap();
  sb::UnlockFlags unlocked{store.GetInt("Waffle") == 1,   store.GetInt("Chupa") == 1, store.GetInt("Kinder") == 1,
                           store.GetInt("Marmelad") == 1, store.GetInt("Oreo") == 1,  store.GetInt("Lollipop") == 1};
  for (float r : {3.f, 10.f})
    if (!Finite(sb::ComputeLevel(level, store.GetInt("Multiplier"), unlocked, r))) __builtin_trap();
  return 0;
}
