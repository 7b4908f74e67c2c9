// Replay files (--replay): any text gives a replay or a ReplayError naming the line, and a replay
// read, written and read again is the same replay.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ReplayLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sb::ReplayLog first;
  try {
    first = sb::ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.replay");
  } catch (const sb::ReplayError&) {
    return 0;
  }
  const std::string written = sb::FormatReplay(first);
  sb::ReplayLog second;
  try {
    second = sb::ParseReplay(written, "written.replay");
  } catch (const sb::ReplayError&) {
    __builtin_trap();  // what the game writes, it reads back
  }
  if (sb::FormatReplay(second) != written) __builtin_trap();
  if (second.events.size() != first.events.size() || second.hashes.size() != first.hashes.size() ||
      second.intPrefs != first.intPrefs || second.floatPrefs != first.floatPrefs || second.frames != first.frames ||
      second.seed != first.seed || second.screen != first.screen)
    __builtin_trap();
  return 0;
}
