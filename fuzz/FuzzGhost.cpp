// Ghost records (<data dir>/ghosts/*.ghost): any text gives a record or a GhostRecordError naming
// the line, and a record read, written and read again is the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/GhostRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sb::GhostRecord first;
  try {
    first = sb::ParseGhostRecord(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.ghost");
  } catch (const sb::GhostRecordError&) {
    return 0;
  }
  const std::string written = sb::FormatGhostRecord(first.run);
  sb::GhostRecord second;
  try {
    second = sb::ParseGhostRecord(written, "written.ghost");
  } catch (const sb::GhostRecordError&) {
    __builtin_trap();  // what the game writes, it reads back
  }
  if (sb::FormatGhostRecord(second.run) != written) __builtin_trap();
  if (second.run.seed != first.run.seed || second.run.score != first.run.score ||
      second.run.multiplier != first.run.multiplier || second.run.track.size() != first.run.track.size())
    __builtin_trap();
  return 0;
}
